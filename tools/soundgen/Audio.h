#pragma once
// The generator's audio: float stereo frames at the one sample rate every sound uses.

#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int SAMPLE_RATE = 22050;

using Mono = std::vector<float>;

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t frames() const { return left.size(); }
};

inline std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(seconds * SAMPLE_RATE + 0.5);
}

// Adds `source` at frame `start` with a constant-power pan (-1 left .. 1 right). Frames past
// the end continue at the beginning: loops are rendered as a circle, so tails ring on over
// the loop point.
void mixAround(Stereo& target, const Mono& source, long start, float gain, float pan);
void mixAround(Mono& target, const Mono& source, long start, float gain);

}  // namespace soundgen
