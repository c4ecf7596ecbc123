/*
 * Works out how long an encoded sound plays from its container's headers, without decoding any
 * audio. The first bytes choose between WAV, where the data size is divided by the byte rate, and
 * Ogg Vorbis, where the last sample position is divided by the sample rate. Input that fits
 * neither, or lacks the needed values, throws std::runtime_error.
 */
#include "platform/SoundDuration.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace platform {

namespace {

std::uint64_t littleEndian(text::Bytes bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value |= std::uint64_t{bytes[at + i]} << (8 * i);
    return value;
}

bool startsWith(text::Bytes bytes, std::size_t at, std::string_view tag) {
    // The length is tested first, so a tag that would run past the end is a plain mismatch and not
    // a read out of bounds.
    return at + tag.size() <= bytes.size() &&
           std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

double wavSeconds(text::Bytes wav) {
    std::uint64_t byteRate = 0;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE"; each has a 4-byte tag and a
    // 4-byte size before its content.
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint64_t size = littleEndian(wav, at + 4, 4);
        if (startsWith(wav, at, "fmt ") && at + 16 <= wav.size())
            byteRate = littleEndian(wav, at + 16, 4);
        if (startsWith(wav, at, "data")) {
            // The format chunk must come before the data; without a byte rate there is nothing to
            // divide by.
            if (byteRate == 0)
                break;
            // A size field larger than the rest of the file is cut to the bytes really there. With
            // 176400 bytes at 88200 a second the result is 2 seconds.
            const std::uint64_t available = wav.size() - at - 8;
            return static_cast<double>(std::min(size, available)) / static_cast<double>(byteRate);
        }
        // Chunks are padded to even lengths: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    throw std::runtime_error("the WAV file has no format or no data chunk");
}

constexpr std::size_t OGG_PAGE_HEADER = 27;

double oggSeconds(text::Bytes ogg) {
    // The first packet is the identification header: type 1, "vorbis", version, channels, rate.
    const std::size_t segments = ogg.size() > OGG_PAGE_HEADER ? ogg[26] : 0;
    // The page header is followed by a table with one byte per segment, its length given in byte
    // 26, and then by the packet.
    const std::size_t packet = OGG_PAGE_HEADER + segments;
    if (!startsWith(ogg, packet, "\x01vorbis") || packet + 16 > ogg.size()) {
        throw std::runtime_error("the Ogg file does not start with a Vorbis header");
    }
    // The type, "vorbis", the version and the channel count take 1 + 6 + 4 + 1 = 12 bytes before
    // the rate.
    const std::uint64_t rate = littleEndian(ogg, packet + 12, 4);
    // The last page that ends a packet carries the number of samples up to its end.
    for (std::size_t at = ogg.size() - OGG_PAGE_HEADER + 1; at-- > 0;) {
        if (!startsWith(ogg, at, "OggS") || ogg[at + 4] != 0)
            continue;
        const std::uint64_t granule = littleEndian(ogg, at + 6, 8);
        // All bits set marks a page on which no packet ends, so an earlier page has to supply the
        // position.
        if (granule == ~std::uint64_t{0})
            continue;
        if (rate == 0)
            break;
        return static_cast<double>(granule) / static_cast<double>(rate);
    }
    throw std::runtime_error("the Ogg file has no page with a sample position");
}

}  // namespace

double encodedDurationSeconds(text::Bytes encoded) {
    if (startsWith(encoded, 0, "RIFF") && startsWith(encoded, 8, "WAVE"))
        return wavSeconds(encoded);
    if (startsWith(encoded, 0, "OggS"))
        return oggSeconds(encoded);
    throw std::runtime_error("not an Ogg Vorbis or WAV file");
}

}  // namespace platform
