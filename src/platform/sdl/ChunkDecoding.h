#pragma once
// Encoded sounds (Ogg Vorbis, WAV) decoded into mixer chunks at the device's format, either at
// once or on a thread of their own, so that a long piece of music never holds up the game
// thread. The mixer's own loader cannot serve here: it holds the audio device's lock while it
// decodes, which would stall the game thread and the playing sounds alike. The audio device
// must be open while anything here decodes.

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "text/Resources.h"

namespace platform::sdl {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Decodes `encoded`; once `stop` is requested the decoding ends soon with what it has. Data
// that does not decode throws std::runtime_error saying why.
Chunk decodeChunk(text::Bytes encoded, std::stop_token stop = {});

// One sound decoding on its own thread. Destroying it cancels the decoding and waits for the
// thread, which then takes little time.
class BackgroundDecode {
  public:
    // Copies `encoded`: the caller's bytes may go before the thread is done with them.
    explicit BackgroundDecode(text::Bytes encoded);
    BackgroundDecode(const BackgroundDecode&) = delete;
    BackgroundDecode& operator=(const BackgroundDecode&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Waits for the end and hands over the chunk, once; throws what decodeChunk threw.
    Chunk take();

  private:
    std::vector<std::uint8_t> encoded_;
    Chunk chunk_;
    std::string error_;
    std::atomic<bool> finished_{false};
    std::jthread thread_;  // last: it stops and joins before the members it writes go
};

}  // namespace platform::sdl
