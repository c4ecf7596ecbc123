/*
 * Turns a 16-byte device key into UUID-shaped identifiers. The key is looked up once, from the
 * machine's id file, then the storage folder, then the random source, and is cached for later
 * calls. Each identifier is a keyed digest of the application key followed by the salt, so the
 * same device and salt give the same text as long as the key lasts.
 */
#include "platform/sdl/MachineIdentity.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace platform::sdl {

namespace {

// This game's application key; changing it would give every player a new identity.
constexpr std::array<std::uint8_t, 16> APP_KEY = {0x6b, 0x1e, 0xd4, 0x93, 0x20, 0x5a, 0x4f, 0xc7,
                                                  0xa8, 0x3d, 0x91, 0x0e, 0x57, 0xb2, 0x6c, 0xf4};

constexpr char HEX[] = "0123456789abcdef";

// Gives -1 for anything but a hexadecimal digit, which parseId takes as a refusal.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 32 hexadecimal digits, surrounding white space allowed (the machine-id file ends in one).
std::optional<std::array<std::uint8_t, 16>> parseId(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Empty or blank text finds no first character and is refused before the subtraction. With 32
    // digits and a newline, first is 0 and last is 31, so the length is 32.
    if (first == std::string_view::npos || last - first + 1 != 32)
        return std::nullopt;
    std::array<std::uint8_t, 16> id{};
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = hexValue(text[first + 2 * i]);
        const int low = hexValue(text[first + 2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
        id[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return id;
}

std::string hexText(const std::uint8_t* bytes, std::size_t count, bool grouped) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        // Dashes come before bytes 4, 6, 8 and 10, which makes groups of 8, 4, 4, 4 and 12 digits.
        if (grouped && (i == 4 || i == 6 || i == 8 || i == 10))
            out.push_back('-');
        out.push_back(HEX[bytes[i] >> 4]);
        out.push_back(HEX[bytes[i] & 15]);
    }
    return out;
}

std::optional<std::array<std::uint8_t, 16>> readMachineId(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseId(text);
}

}  // namespace

MachineIdentity::MachineIdentity(Files& files, std::filesystem::path machineIdFile)
    : files_(files), machineIdFile_(std::move(machineIdFile)) {}

// The returned reference points into key_, which is set once and then kept.
const MachineIdentity::Id128& MachineIdentity::deviceKey() {
    if (key_)
        return *key_;
    key_ = readMachineId(machineIdFile_);
    if (key_)
        return *key_;
    const auto stored = files_.read(STAND_IN_FILE);
    // Stored text that does not parse leaves the key empty, and a fresh one is made below.
    if (stored)
        key_ = parseId(*stored);
    if (key_)
        return *key_;
    Id128 fresh{};
    if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) {
        throw std::runtime_error("no random source to make a device id from");
    }
    // Written without dashes, as parseId accepts only 32 plain digits. This run uses the cached
    // key and need not wait for the write.
    files_.writeAsync(STAND_IN_FILE, hexText(fresh.data(), fresh.size(), false) + "\n");
    key_ = fresh;
    return *key_;
}

std::string MachineIdentity::identifier(std::string_view salt) {
    const Id128& key = deviceKey();
    std::string message(APP_KEY.begin(), APP_KEY.end());
    message.append(salt);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
              &length)) {
        throw std::runtime_error("the device id digest failed");
    }
    // Sets the UUID version and variant bits, keeping the rest: in byte 6, 0xB7 becomes 0x47; in
    // byte 8, 0xFF becomes 0xBF.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x40);
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);
    // SHA-256 gives 32 bytes; the first 16 make the identifier.
    return hexText(digest, 16, true);
}

}  // namespace platform::sdl
