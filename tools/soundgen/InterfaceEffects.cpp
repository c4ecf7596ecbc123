// The effects of menus and buttons: light, short and never sharp.
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "EffectTools.h"
#include "Effects.h"
#include "Instruments.h"
#include "Mastering.h"
#include "Score.h"

namespace soundgen {
namespace {

constexpr double PI = std::numbers::pi;

// Rises smoothly to 1 at `peak` and falls back to 0 at t = 1.
double hump(double t, double peak) {
    if (t < peak) {
        const double s = std::sin(0.5 * PI * t / peak);
        return s * s;
    }
    const double c = std::cos(0.5 * PI * (t - peak) / (1 - peak));
    return c * c;
}

// A sine gliding from `fromHz` to `toHz` (exponentially) with a hump-shaped level.
Mono glide(double seconds, double fromHz, double toHz, double peak, double overtone) {
    const std::size_t frames = framesFor(seconds);
    Mono out(frames);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        phase += fromHz * std::pow(toHz / fromHz, t) / SAMPLE_RATE;
        const double tone = std::sin(2 * PI * phase) + overtone * std::sin(4 * PI * phase);
        out[i] = static_cast<float>(hump(t, peak) * tone);
    }
    return out;
}

// The build menu slides down over the farm and back up: the whoosh falls as it opens, landing
// with its weight at the end, and rises away as it closes.
Stereo whoosh(bool opening) {
    constexpr double LENGTH = 0.42;
    const double from = opening ? 2400 : 350;
    const double to = opening ? 350 : 2400;
    const double peak = opening ? 0.6 : 0.35;
    Take take(LENGTH + 0.1);
    const auto hz = [=](double t) { return from * std::pow(to / from, t); };
    const auto level = [=](double t) { return hump(t, peak); };
    take.add(sweptNoise(LENGTH, 2.2, hz, level, opening ? 5 : 6), 0, 1.0, -0.3, -0.3);
    take.add(sweptNoise(LENGTH, 2.2, hz, level, opening ? 7 : 8), 0.01, 0.8, 0.3, 0.3);
    const double low = SHUR_ON_D.frequency(1, 0);
    take.add(glide(LENGTH, opening ? 2 * low : low, opening ? low : 2 * low, peak, 0.2), 0, 0.12);
    return masterEffect(take.finish(0.2), -2.0);
}

}  // namespace

Stereo openBuildMenu() {
    return whoosh(true);
}

Stereo closeBuildMenu() {
    return whoosh(false);
}

Stereo tabClick() {
    Take take(0.12);
    const std::size_t frames = framesFor(0.06);
    Mono tick(frames);
    Noise noise(3);
    Biquad wood;
    wood.bandpass(1900, 2.5);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // A rounded knock with little of a spike: a tick made of one sharp edge would stand
        // far above the other effects at the same loudness.
        const double knock = std::sin(2 * PI * 1250 * t) * std::exp(-t / 0.018) +
                             0.6 * std::sin(2 * PI * 620 * t) * std::exp(-t / 0.03);
        const double touch = std::min(1.0, t / 0.003);
        tick[i] = static_cast<float>(
            touch * (knock + 0.6 * wood.process(noise.next()) * std::exp(-t / 0.004)));
    }
    take.add(tick, 0, 1.0);
    return masterEffect(take.finish(0.1), -3.0);
}

Stereo selectBlip() {
    Take take(0.3);
    take.add(bell(SHUR_ON_D.frequency(5, 1), 0.16, 2.0, 0.45, 0.8), 0, 1.0, -0.1);
    take.add(bell(SHUR_ON_D.frequency(1, 2), 0.22, 2.0, 0.45, 1.0), 0.055, 1.0, 0.1);
    return masterEffect(take.finish(0.15), 0.0);
}

Stereo flipSwish() {
    constexpr double LENGTH = 0.32;
    Take take(LENGTH + 0.08);
    const auto hz = [](double t) { return 600 + 1700 * std::sin(PI * t); };
    const auto level = [](double t) { return hump(t, 0.45); };
    // The swish crosses the stereo field, as the building turns over.
    take.add(sweptNoise(LENGTH, 2.5, hz, level, 9), 0, 1.0, -0.7, 0.7);
    take.add(sweptNoise(LENGTH, 2.5, hz, level, 10), 0, 0.5, 0.5, -0.5);
    return masterEffect(take.finish(0.15), -2.0);
}

Stereo backBlip() {
    Take take(0.2);
    // A strong octave over the low fundamental carries the blip on a phone's small speaker.
    take.add(glide(0.16, SHUR_ON_D.frequency(4, 0), SHUR_ON_D.frequency(1, 0), 0.12, 0.9), 0, 1.0);
    return masterEffect(take.finish(0.1), -2.0);
}

}  // namespace soundgen
