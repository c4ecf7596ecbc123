/*
 * Turns an encoded sound held in memory into a mixer chunk. The leading bytes choose the Vorbis or
 * the WAV decoder, both yield a Pcm, and toDeviceChunk() converts that to the format of the audio
 * device, which must already be open. BackgroundDecode runs the same path on a thread of its own
 * and keeps the chunk or the error message until take() collects it.
 */
#include "platform/sdl/ChunkDecoding.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

namespace platform::sdl {

namespace {

// Samples as a source holds them, before they meet the device's format.
struct Pcm {
    // The default matches what decodeVorbis() asks for; decodeWav() sets the format the file
    // names.
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 0;
    int rate = 0;
    std::vector<Uint8> bytes;
};

// The length is compared first, so data shorter than the tag gives false and is not read past its
// end.
bool startsWith(text::Bytes bytes, std::string_view tag, std::size_t at = 0) {
    return at + tag.size() <= bytes.size() &&
           std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

struct MemoryReader {
    text::Bytes bytes;
    std::size_t at = 0;
};

// Follows fread's contract for the decoder: copies whole items only and returns their number,
// which is 0 once the bytes run out.
std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& reader = *static_cast<MemoryReader*>(source);
    if (size == 0)
        return 0;
    const std::size_t whole = std::min(count, (reader.bytes.size() - reader.at) / size);
    std::memcpy(into, reader.bytes.data() + reader.at, whole * size);
    reader.at += whole * size;
    return whole;
}

// Without seeking, the decoder does not scan the whole stream when it opens it.
constexpr ov_callbacks FROM_MEMORY{readMemory, nullptr, nullptr, nullptr};

// Pairs opening with ov_clear, so that a throw during decoding still frees the decoder. It keeps a
// pointer to the reader, which must outlive it.
class VorbisFile {
  public:
    explicit VorbisFile(MemoryReader& reader) {
        if (ov_open_callbacks(&reader, &file, nullptr, 0, FROM_MEMORY) != 0)
            throw std::runtime_error("not an Ogg Vorbis stream");
    }
    ~VorbisFile() { ov_clear(&file); }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    OggVorbis_File file;
};

Pcm decodeVorbis(text::Bytes encoded, const std::stop_token& stop) {
    MemoryReader reader{encoded};
    VorbisFile vorbis(reader);
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    Pcm pcm;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    constexpr int BIG_ENDIAN_SAMPLES = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    Uint8 block[16384];
    // A stop request ends the loop between blocks, and the samples decoded so far are returned.
    while (!stop.stop_requested()) {
        int section = 0;
        // Asks for signed 16-bit samples in the machine's byte order, to agree with AUDIO_S16SYS.
        // The result is a byte count, often less than the block, so only that many bytes are kept.
        const long got = ov_read(&vorbis.file, reinterpret_cast<char*>(block), sizeof block,
                                 BIG_ENDIAN_SAMPLES, 2, 1, &section);
        if (got == 0)
            break;
        if (got < 0)
            throw std::runtime_error("damaged Vorbis data (decoder error " + std::to_string(got) +
                                     ")");
        // Chained streams may change format from one section to the next, but a Pcm has a single
        // channel count for all its bytes.
        if (ov_info(&vorbis.file, section)->channels != pcm.channels)
            throw std::runtime_error("the stream changes its channel count");
        pcm.bytes.insert(pcm.bytes.end(), block, block + got);
    }
    return pcm;
}

struct WavFree {
    void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};

Pcm decodeWav(text::Bytes encoded) {
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream, whether or not loading succeeds.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &format, &samples, &length))
        throw std::runtime_error(SDL_GetError());
    // Takes ownership before the copy below, which may throw.
    const std::unique_ptr<Uint8, WavFree> owned(samples);
    return {format.format, format.channels, format.freq,
            std::vector<Uint8>(samples, samples + length)};
}

struct SdlFree {
    void operator()(Uint8* bytes) const { SDL_free(bytes); }
};

// The samples in the device's format, in memory the mixer frees with the chunk.
Chunk toDeviceChunk(Pcm pcm) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels))
        throw std::runtime_error("the audio device is not open");
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, pcm.format, static_cast<Uint8>(pcm.channels), pcm.rate, format,
                          static_cast<Uint8>(channels), rate) < 0) {
        throw std::runtime_error(SDL_GetError());
    }
    const std::size_t sourceLength = pcm.bytes.size();
    // The conversion works in place and may need room for more bytes than it starts with.
    const std::size_t room = std::max<std::size_t>(sourceLength * cvt.len_mult, 1);
    // Comes from SDL_malloc because SDL_free will release it. A sound without samples still gets
    // one byte, so a null pointer here can only mean that memory ran out.
    std::unique_ptr<Uint8, SdlFree> samples(static_cast<Uint8*>(SDL_malloc(room)));
    if (!samples)
        throw std::bad_alloc();
    std::memcpy(samples.get(), pcm.bytes.data(), sourceLength);
    pcm.bytes = {};
    cvt.buf = samples.get();
    // The length of the source samples, not of the buffer: 1000 bytes with a len_mult of 4 get
    // 4000 bytes of room, but len stays 1000.
    cvt.len = static_cast<int>(sourceLength);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        throw std::runtime_error(SDL_GetError());
    // After a conversion the size is len_cvt, which may be smaller than the room; without one it
    // is the source length.
    const auto converted = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The chunk points at these samples and does not copy them, so the buffer must live as long as
    // the chunk.
    Chunk chunk(Mix_QuickLoad_RAW(samples.get(), converted));
    if (!chunk)
        throw std::runtime_error(Mix_GetError());
    chunk->allocated = 1;  // Mix_FreeChunk now frees the samples with SDL_free
    // Given up only once the chunk owns the samples; on the throw above, the pointer still frees
    // them.
    samples.release();
    return chunk;
}

}  // namespace

Chunk decodeChunk(text::Bytes encoded, std::stop_token stop) {
    if (startsWith(encoded, "OggS"))
        return toDeviceChunk(decodeVorbis(encoded, stop));
    // In a RIFF file bytes 4 to 7 hold a size, so the form name stands at offset 8.
    if (startsWith(encoded, "RIFF") && startsWith(encoded, "WAVE", 8))
        return toDeviceChunk(decodeWav(encoded));
    throw std::runtime_error("not an Ogg Vorbis or WAV file");
}

// Copies the encoded bytes, so the caller's may go away while the thread is still decoding.
BackgroundDecode::BackgroundDecode(text::Bytes encoded)
    : encoded_(encoded.begin(), encoded.end()), thread_([this](std::stop_token stop) {
          try {
              chunk_ = decodeChunk(encoded_, std::move(stop));
          } catch (const std::exception& e) {
              // An exception leaving the thread function would end the program, so its message is
              // stored for take() to throw on the caller's thread.
              error_ = e.what();
          }
          // Set last, with release order: a thread that reads true with acquire order also sees
          // the finished chunk or error.
          finished_.store(true, std::memory_order_release);
      }) {}

// Waits if the decoding is still running; the join also makes the thread's results visible here.
// The chunk is moved out, so call this once.
Chunk BackgroundDecode::take() {
    if (thread_.joinable())
        thread_.join();
    if (!error_.empty())
        throw std::runtime_error(error_);
    return std::move(chunk_);
}

}  // namespace platform::sdl
