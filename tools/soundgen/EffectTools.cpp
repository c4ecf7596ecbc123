/*
 * Builds effects from filtered noise and from sounds placed in a take of fixed length. Sounds are
 * added first, and finish then runs the room and the top cut over the whole mix. Unlike the music
 * loop, nothing wraps: what passes the end is cut.
 */
#include "EffectTools.h"

#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Reverb.h"

namespace soundgen {

Mono sweptNoise(double seconds, double q, const std::function<double(double)>& hzAt,
                const std::function<double(double)>& levelAt, std::uint32_t seed) {
    const std::size_t frames = framesFor(seconds);
    Noise noise(seed);
    Biquad band;
    Mono out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        // The centre moves every 16 samples, about 0.7 ms, which spares most of the filter
        // calculations. Sample 0 sets it before any noise passes.
        if (i % 16 == 0) {
            band.bandpass(hzAt(t), q);
        }
        out[i] = static_cast<float>(levelAt(t)) * band.process(noise.next());
    }
    return out;
}

void Take::add(const Mono& sound, double at, double gain, double panFrom, double panTo) {
    const long start = std::lround(at * SAMPLE_RATE);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const auto to = static_cast<std::size_t>(start) + i;
        // A start at or past the end adds nothing.
        if (to >= mix_.frames()) {
            break;
        }
        const double t = static_cast<double>(i) / static_cast<double>(sound.size());
        // Moving from -1 to 1, the sound is in the centre halfway through, at 0.707 of the gain on
        // each side.
        const double angle = (panFrom + (panTo - panFrom) * t + 1.0) * std::numbers::pi / 4.0;
        mix_.left[to] += static_cast<float>(gain * std::cos(angle)) * sound[i];
        mix_.right[to] += static_cast<float>(gain * std::sin(angle)) * sound[i];
    }
}

// Leaves the take empty, so it is called once, after the last add.
Stereo Take::finish(double wet) {
    Mono send(mix_.frames());
    for (std::size_t i = 0; i < send.size(); ++i) {
        send[i] = 0.5f * (mix_.left[i] + mix_.right[i]);
    }
    const Stereo room = reverberate(send, {.size = 0.7, .damping = 0.5}, false);
    // A gentle top cut keeps even the brightest effect easy on the ear.
    Biquad left;
    // Each side needs its own filter, because the filter remembers earlier samples.
    Biquad right;
    left.lowpass(5000, 0.7);
    right.lowpass(5000, 0.7);
    for (std::size_t i = 0; i < send.size(); ++i) {
        // The room is added before the cut, so it is softened along with the direct sound.
        mix_.left[i] = left.process(mix_.left[i] + static_cast<float>(wet) * room.left[i]);
        mix_.right[i] = right.process(mix_.right[i] + static_cast<float>(wet) * room.right[i]);
    }
    return std::move(mix_);
}

}  // namespace soundgen
