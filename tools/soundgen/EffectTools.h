#pragma once
// Shared pieces of the effects: swept noise, a short room and mixing notes into a stereo take.

#include <cstdint>
#include <functional>

#include "Audio.h"

namespace soundgen {

// Noise through a band-pass whose centre follows `hzAt(t)` and whose level follows
// `levelAt(t)`, t in 0..1 over `seconds`.
Mono sweptNoise(double seconds, double q, const std::function<double(double)>& hzAt,
                const std::function<double(double)>& levelAt, std::uint32_t seed);

// A take `seconds` long that sounds are placed into.
class Take {
  public:
    explicit Take(double seconds) : mix_(framesFor(seconds)) {}
    // The pan moves from `panFrom` to `panTo` over the sound (-1 left .. 1 right).
    void add(const Mono& sound, double at, double gain, double panFrom = 0, double panTo = 0);
    // Adds a short, soft room (`wet` of it) and hands the take over.
    Stereo finish(double wet);

  private:
    Stereo mix_;
};

}  // namespace soundgen
