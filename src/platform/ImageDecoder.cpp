/*
 * Gives access to the installed picture decoder and reads a PNG's size straight from its first 24
 * bytes, which needs no decoder.
 */
#include "platform/ImageDecoder.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/Services.h"

namespace platform {

namespace {
constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint32_t LARGEST_SIDE = 1u << 15;

// Each byte is widened before its shift, since a shifted int could run into the sign bit. The
// bytes 0, 0, 1, 0 give 256.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}
}  // namespace

const ImageDecoder& imageDecoder() {
    const ImageDecoder* installed = services().images;
    if (!installed)
        throw std::logic_error("no image decoder installed");
    return *installed;
}

std::pair<int, int> pngSize(std::span<const std::uint8_t> bytes, std::string_view what) {
    // The signature takes 8 bytes and the chunk length 4, so "IHDR" sits at 12, the width at 16
    // and the height at 20. The length test comes first and keeps these reads inside the data.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), PNG_SIGNATURE, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("texture " + std::string(what) + ": not a PNG picture");
    const std::uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
    // A side of 32768 still passes and 32769 does not, so the casts to int below cannot overflow.
    if (w == 0 || h == 0 || w > LARGEST_SIDE || h > LARGEST_SIDE)
        throw std::runtime_error("texture " + std::string(what) + ": bad PNG size " +
                                 std::to_string(w) + "x" + std::to_string(h));
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace platform
