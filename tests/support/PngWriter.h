/*
 * Builds the whole PNG in memory as a signature followed by IHDR, one IDAT and IEND chunks. Pixel
 * rows, each behind a filter byte, are wrapped in a zlib stream of stored blocks, and each chunk
 * gets its length and checksum as it is appended.
 */
#pragma once
// Writes a bitmap as an uncompressed (stored-deflate) PNG, so tests can feed the decoder
// real files without another library.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap.h"

namespace test_support {

// Inverting on entry as well as on exit lets an earlier result be passed as crc to continue over
// more data; 0 starts afresh.
inline std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::vector<std::uint8_t> encodePng(const platform::Bitmap& b) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int s = 24; s >= 0; s -= 8)
            v.push_back(static_cast<std::uint8_t>(x >> s));
    };
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        // The checksum covers type and data but not the length, so those two are gathered in body
        // while the length goes straight to out.
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        be32(out, crc32(body.data(), body.size()));
    };
    std::vector<std::uint8_t> ihdr;
    be32(ihdr, static_cast<std::uint32_t>(b.width));
    be32(ihdr, static_cast<std::uint32_t>(b.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", ihdr);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < b.height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), b.pixel(0, y), b.pixel(0, y) + b.width * 4);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    // Adler-32 of the uncompressed bytes, filter bytes included, which zlib expects after the last
    // block.
    std::uint32_t a = 1, s = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        s = (s + a) % 65521;
    }
    // A stored block's length field has 16 bits, so 70000 bytes become blocks of 65535 and 4465,
    // the second marked final. The pos == 0 case still writes one final block when raw is empty.
    for (std::size_t pos = 0; pos < raw.size() || pos == 0; pos += 65535) {
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + len >= raw.size() ? 1 : 0);
        // Length and its complement go low byte first, unlike the big-endian numbers be32 writes.
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(~len));
        z.push_back(static_cast<std::uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        if (raw.empty())
            break;
    }
    be32(z, (s << 16) | a);
    chunk("IDAT", z);
    chunk("IEND", {});
    return out;
}

// An opaque white picture of the given size, for tests that need a real file of that size.
inline std::vector<std::uint8_t> whitePng(int width, int height) {
    platform::Bitmap b(width, height);
    std::fill(b.rgba.begin(), b.rgba.end(), std::uint8_t{0xFF});
    return encodePng(b);
}

}  // namespace test_support
