/*
 * Renders a whole phrase as one unbroken voice instead of mixing separate notes. A single loop
 * steps through the notes by start time, while amplitude, pitch and phase carry over from note to
 * note, so changes are slurred and free of clicks. Filtered noise, scaled by the same amplitude,
 * adds the breath.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Instruments.h"

namespace soundgen {

// Notes must be in order of start time, since the search only moves forward and the last one sets
// the length. Where two overlap, the later takes over.
Mono wind(const std::vector<WindNote>& breath, std::uint32_t seed) {
    if (breath.empty()) {
        return {};
    }
    constexpr double RELEASE = 0.35;
    constexpr double TWO_PI = 2.0 * std::numbers::pi;
    const WindNote& last = breath.back();
    const std::size_t frames = framesFor(last.start + last.length + RELEASE);
    const double dt = 1.0 / SAMPLE_RATE;
    // Per-sample smoothing: the breath swells in over ~70 ms, the finger glides over ~30 ms.
    const double swell = 1.0 - std::exp(-dt / 0.07);
    const double fade = 1.0 - std::exp(-dt / 0.12);
    const double glide = 1.0 - std::exp(-dt / 0.03);

    Noise noise(seed);
    Biquad breathAtPitch;
    Biquad breathAir;
    breathAir.bandpass(1400, 0.7);
    OnePoleLowpass topCut(3200);
    Mono out(frames);
    // Kept in octaves, so a glide covers equal musical intervals evenly and vibrato can simply be
    // added.
    double pitch = std::log2(breath.front().hz);
    double amplitude = 0;
    double phase = 0;
    std::size_t current = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) * dt;
        while (current + 1 < breath.size() && t >= breath[current + 1].start) {
            ++current;
        }
        const WindNote& note = breath[current];
        const double inNote = t - note.start;
        const bool sounding = inNote < note.length;
        // A light tongue at each new note: the breath dips for a moment.
        const double tongue = 1.0 - 0.3 * std::exp(-inNote / 0.025);
        const double target = sounding ? note.velocity * tongue : 0.0;
        amplitude += (target - amplitude) * (target > amplitude ? swell : fade);
        pitch += (std::log2(note.hz) - pitch) * glide;

        // Vibrato waits 0.25 s and is full at 0.75 s, about 10 cents each way, so short notes stay
        // plain.
        const double vibratoDepth = 0.0085 * std::clamp((inNote - 0.25) / 0.5, 0.0, 1.0);
        const double vibrato = vibratoDepth * std::sin(TWO_PI * 5.1 * t);
        const double hz = std::exp2(pitch + vibrato);
        phase += hz * dt;
        phase -= std::floor(phase);
        const double tone = std::sin(TWO_PI * phase) + 0.22 * std::sin(2 * TWO_PI * phase) +
                            0.07 * std::sin(3 * TWO_PI * phase);
        if (i % 32 == 0) {
            breathAtPitch.bandpass(hz, 9.0);
        }
        const float n = noise.next();
        // The unpitched air starts each note at 2.5 times its steady level and settles within a
        // few 40 ms spans.
        const double chiff = 1.0 + 1.5 * std::exp(-inNote / 0.04);
        const double air = 0.9 * breathAtPitch.process(n) + 0.05 * chiff * breathAir.process(n);
        out[i] = topCut.process(static_cast<float>(amplitude * (0.55 * tone + air)));
    }
    return out;
}

}  // namespace soundgen
