/*
 * Puts a PNG together in memory, byte by byte, without a compression library. testPng writes the
 * signature, then hands the header, the pixel data and the end mark to putChunk, which frames each
 * with its length and checksum. The pixels go into a zlib stream as raw blocks, so the size grows
 * directly with the picture.
 */
#pragma once
// A real PNG file of a given size (stored, uncompressed), for pictures the tests need before
// or beside the generated art.

#include <cstdint>
#include <string>
#include <vector>

namespace farm::test {

// The value is inverted on entry and exit, so an earlier result passed as crc carries the sum on
// over further bytes.
inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The bracket turns the low bit into a mask, all ones or zero, so the polynomial is mixed
        // in only when that bit was set.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void putChunk(std::vector<std::uint8_t>& out, const char* type,
                     const std::vector<std::uint8_t>& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    // type must point to at least four characters. The checksum covers type and body, while the
    // length above counts the body alone.
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32(typed.data(), typed.size()));
}

// An opaque white RGBA picture; small sizes only (one stored deflate block per row).
inline std::vector<std::uint8_t> testPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(png, "IHDR", header);

    std::vector<std::uint8_t> raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        // Each row starts with its filter byte; 0 means the bytes are stored as they are.
        raw.push_back(0);
        raw.insert(raw.end(), static_cast<std::size_t>(width) * 4, 0xFF);
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4 + 1;
    for (std::size_t at = 0; at < raw.size(); at += rowBytes) {
        // A stored block's length has 16 bits, so a row must fit in 65535 bytes: a width of 16383
        // at most.
        const auto length = static_cast<std::uint16_t>(rowBytes);
        // Only the last row's block carries the final flag, which ends the stream.
        zlib.push_back(at + rowBytes >= raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its complement: a width of 40 gives 161,
        // written A1 00 5E FF.
        zlib.insert(zlib.end(),
                    {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                     static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                    raw.begin() + static_cast<std::ptrdiff_t>(at + rowBytes));
    }
    // Adler-32 over the uncompressed rows, filter bytes included.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(zlib, b << 16 | a);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace farm::test
