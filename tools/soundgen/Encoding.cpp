/*
 * Compresses stereo audio to Ogg Vorbis, packs it as 16-bit WAV, and stores the resulting bytes on
 * disk. The Vorbis path runs through one stream object: headers first, then chunks that are filled
 * in the library's own buffer and reported as written, then an end mark, and last the collected
 * bytes are taken out. The WAV path needs no library and appends a fixed header and the samples
 * byte by byte.
 */
#include "Encoding.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace soundgen {
namespace {

// The encoder's state, torn down in the reverse order it was built.
class VorbisStream {
  public:
    VorbisStream(int channels, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, SAMPLE_RATE, quality) != 0) {
            // The destructor does not run when a constructor throws, so the one structure already
            // set up is cleared here by hand.
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder refused its settings");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, 1);
    }
    ~VorbisStream() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // libvorbis keeps pointers between these structures (dsp to info, block to dsp), so a copy
    // would point into the original and be freed twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    void writeHeaders() {
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The headers end on a page of their own, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            append(page);
        }
    }

    // Hands out libvorbis's own memory, one plane per channel; fill it, then report the count with
    // `wrote` before asking again.
    float** buffer(int frames) { return vorbis_analysis_buffer(&dsp_, frames); }

    // `frames` 0 marks the end of the sound.
    void wrote(int frames) {
        vorbis_analysis_wrote(&dsp_, frames);
        // A chunk may complete no block or several, so blocks, packets and pages are each drained
        // until none is left. After the end mark the last packet makes pageout release the final
        // short page too.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    append(page);
                }
            }
        }
    }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    void append(const ogg_page& page) {
        // The page points into memory that the stream reuses, so it is copied before the next page
        // is asked for.
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::vector<std::uint8_t> bytes_;
};

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    // Low byte first whatever the host's order: 0x1234 becomes 34 12.
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putText(std::vector<std::uint8_t>& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

}  // namespace

std::vector<std::uint8_t> encodeVorbis(const Stereo& sound, int channels, float quality) {
    VorbisStream stream(channels, quality);
    stream.writeHeaders();
    constexpr std::size_t CHUNK = 4096;
    for (std::size_t at = 0; at < sound.frames(); at += CHUNK) {
        const std::size_t n = std::min(CHUNK, sound.frames() - at);
        float** planes = stream.buffer(static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            if (channels == 1) {
                planes[0][i] = 0.5f * (sound.left[at + i] + sound.right[at + i]);
            } else {
                planes[0][i] = sound.left[at + i];
                planes[1][i] = sound.right[at + i];
            }
        }
        stream.wrote(static_cast<int>(n));
    }
    stream.wrote(0);
    return stream.take();
}

std::vector<std::uint8_t> encodeWav(const Stereo& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.frames() * 4);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    // Counts all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // samples. 1000 frames give 4000 data bytes and 4036 here.
    put32(out, 36 + dataBytes);
    putText(out, "WAVEfmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, 2);
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * 4);
    put16(out, 4);
    put16(out, 16);
    putText(out, "data");
    put32(out, dataBytes);
    // Clamping first keeps an overshoot from wrapping round to the opposite sign; 1.0 becomes
    // 32767, -1.0 becomes -32767 and 0.5 becomes 16384.
    const auto pcm = [](float x) {
        return static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)));
    };
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        put16(out, pcm(sound.left[i]));
        put16(out, pcm(sound.right[i]));
    }
    return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace soundgen
