/*
 * Builds one text line per entry and writes it to a stream that several threads may log to. write
 * assembles the line first, passing method, path and refusal through printable and the device id
 * through deviceTag, then takes the mutex only to put it out, so lines do not mix. The salt is
 * fixed at construction, which lets deviceTag read it without a lock.
 */
#include "RequestLog.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace server {

namespace {

std::string randomSalt() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random source for the log salt");
    return {bytes.begin(), bytes.end()};
}

std::string timestamp(std::int64_t nowMs) {
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm utc{};
    // gmtime_r fills the caller's struct, where gmtime would share one between threads. Example:
    // nowMs 1500 gives 1970-01-01T00:00:01.500Z.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(nowMs % 1000));
    return text;
}

// Request lines come from the network: keep the log one line per request and short.
std::string printable(std::string_view text) {
    constexpr std::size_t LONGEST = 200;
    std::string out;
    // Bytes of non-ASCII text fail this test whether char is signed or not. The double quote goes
    // too, since it closes the refused field.
    for (const char c : text.substr(0, LONGEST))
        out.push_back(c >= 32 && c < 127 && c != '"' ? c : '?');
    if (text.size() > LONGEST)
        out += "...";
    return out;
}

}  // namespace

RequestLog::RequestLog(std::ostream& out, std::string salt)
    : out_(out), salt_(salt.empty() ? randomSalt() : std::move(salt)) {}

std::string RequestLog::deviceTag(std::string_view deviceId) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const std::string input = salt_ + std::string(deviceId);
    if (EVP_Digest(input.data(), input.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is unavailable");
    static constexpr char HEX[] = "0123456789abcdef";
    std::string tag;
    // Six of the 32 digest bytes give twelve digits, high half first: 0x3f becomes "3f". The same
    // salt and id give the same tag, so one device's lines can be matched.
    for (std::size_t i = 0; i < 6; ++i) {
        tag.push_back(HEX[digest[i] >> 4]);
        tag.push_back(HEX[digest[i] & 15]);
    }
    return tag;
}

void RequestLog::write(const Entry& entry, std::int64_t nowMs) {
    std::string line = timestamp(nowMs);
    line += ' ';
    line += entry.remote;
    line += ' ';
    line += printable(entry.method);
    line += ' ';
    line += printable(entry.path);
    line += ' ';
    line += std::to_string(entry.status);
    line += " device=";
    line += entry.deviceId.empty() ? "-" : deviceTag(entry.deviceId);
    line += " out=" + std::to_string(entry.bodyBytes);
    if (!entry.refusal.empty()) {
        line += " refused=\"";
        line += printable(entry.refusal);
        line += '"';
    }
    line += '\n';
    std::lock_guard lock(mutex_);
    out_ << line << std::flush;
}

}  // namespace server
