// The effects of the farm itself: building, planting, harvesting, earning and levelling up.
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

double note(int degree, int octave) {
    return SHUR_ON_D.frequency(degree, octave);
}

// A low body blow, as something heavy settles on the ground.
Mono thud(double seconds, double fromHz, double toHz) {
    const std::size_t frames = framesFor(seconds);
    Mono out(frames);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        phase += (toHz + (fromHz - toHz) * std::exp(-t / 0.05)) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.003);
        out[i] = static_cast<float>(attack * std::sin(2 * PI * phase) * std::exp(-t / 0.12));
    }
    return out;
}

// A struck board: a damped tone falling from `fromHz` to `toHz` as it settles, with the
// wood's higher mode (2.7 times up) dying away first. Its weight lies where a phone's small
// speaker still sounds, unlike a thud's.
Mono knock(double seconds, double fromHz, double toHz, double decay) {
    const std::size_t frames = framesFor(seconds);
    Mono out(frames);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        phase += (toHz + (fromHz - toHz) * std::exp(-t / 0.03)) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.002);
        out[i] = static_cast<float>(
            attack * (std::sin(2 * PI * phase) * std::exp(-t / decay) +
                      0.45 * std::sin(2 * PI * 2.7 * phase) * std::exp(-t / (0.4 * decay))));
    }
    return out;
}

// Crumbling earth or gravel: noise in a band that sinks from `fromHz` to `toHz`, gone within
// `seconds`. Its rare tall peaks are rounded off, so that it can sit as loud as the others
// under the effects' peak ceiling.
Mono crumble(double seconds, double fromHz, double toHz, std::uint32_t seed) {
    Mono grit = sweptNoise(
        seconds, 1.1, [=](double t) { return fromHz + (toHz - fromHz) * t; },
        [](double t) { return std::min(1.0, 30 * t) * std::exp(-3 * t); }, seed);
    for (float& x : grit) {
        x = std::tanh(3.0f * x) / 3.0f;
    }
    return grit;
}

// A brass-like note: a saw whose low-pass opens with the attack and closes as it fades.
Mono horn(double hz, double gate) {
    const Envelope envelope{.attack = 0.025, .decay = 0.15, .sustain = 0.7, .release = 0.25};
    const std::size_t frames = framesFor(gate + envelope.release);
    Mono out(frames);
    Biquad filter;
    double phase = 0;
    const double increment = hz / SAMPLE_RATE;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double level = envelope.at(t, gate);
        if (i % 16 == 0) {
            filter.lowpass(hz * (1.5 + 4.0 * level), 0.9);
        }
        const double vibrato = 1.0 + 0.003 * std::sin(2 * PI * 5.5 * t) * std::min(1.0, t / 0.3);
        phase += increment * vibrato;
        phase -= std::floor(phase);
        out[i] = static_cast<float>(level) * filter.process(blepSaw(phase, increment));
    }
    return out;
}

}  // namespace

Stereo placeBuilding() {
    Take take(0.95);
    // The building sets down on its boards with a rattle of gravel; the low thump under them
    // is only for weight.
    take.add(knock(0.35, 820, 560, 0.07), 0, 1.0);
    take.add(knock(0.3, 1240, 980, 0.04), 0.012, 0.35, 0.2);
    take.add(crumble(0.22, 2400, 900, 22), 0.005, 0.9, -0.2, 0.2);
    take.add(thud(0.4, 110, 48), 0, 0.3);
    // The sparkle: a quick climb through the mode's bright upper notes.
    const int degrees[] = {1, 3, 5, 1};
    const int octaves[] = {2, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        take.add(bell(note(degrees[i], octaves[i] - 1), 0.45, 3.5, 0.3, 0.22), 0.07 + 0.055 * i,
                 1.0, -0.3 + 0.2 * i);
    }
    return masterEffect(take.finish(0.25), 0.0);
}

Stereo plantCrop() {
    Take take(0.5);
    // Two pats of crumbly soil and the small wooden knock of a seed pressed in; a soft thump
    // under the first pat only gives it weight.
    take.add(crumble(0.12, 1500, 800, 31), 0, 0.9, -0.1);
    take.add(crumble(0.12, 1300, 700, 32), 0.11, 0.7, 0.1);
    take.add(thud(0.15, 160, 90), 0, 0.1);
    take.add(knock(0.1, 1150, 980, 0.018), 0.18, 0.3);
    const PluckTone woody{.brightness = 0.3, .sustain = 0.3, .position = 0.3};
    take.add(pluck(note(5, 1), 0.05, 0.8, woody, 33), 0.18, 0.15);
    return masterEffect(take.finish(0.1), -1.0);
}

Stereo harvestRustle() {
    Take take(1.05);
    // Leaves: bursts of filtered noise in an uneven grain.
    Noise grains(41);
    for (int i = 0; i < 9; ++i) {
        const double at = 0.045 * i + 0.02 * grains.unit();
        const double centre = 1800 + 1400 * grains.unit();
        take.add(sweptNoise(
                     0.09, 1.6, [=](double t) { return centre * (1 - 0.2 * t); },
                     [](double t) { return std::sin(PI * t) * std::exp(-3 * t); },
                     static_cast<std::uint32_t>(42 + i)),
                 at, 0.6 + 0.3 * grains.unit(), grains.next() * 0.5);
    }
    take.add(bell(note(5, 1), 0.6, 2.0, 0.35, 0.45), 0.38, 1.0, -0.15);
    take.add(bell(note(1, 2), 0.6, 2.0, 0.35, 0.5), 0.5, 1.0, 0.15);
    return masterEffect(take.finish(0.25), -1.0);
}

Stereo yieldCoins() {
    Take take(0.8);
    // Coins ring inharmonically; each lands a little apart, at its own pitch.
    const double pitches[] = {1480, 1760, 1610, 1890};
    const double times[] = {0, 0.075, 0.14, 0.23};
    for (int i = 0; i < 4; ++i) {
        take.add(bell(pitches[i], 0.32, 2.76, 0.2, i == 3 ? 0.7 : 1.0), times[i], 0.8,
                 -0.3 + 0.2 * i);
    }
    take.add(thud(0.08, 900, 700), 0, 0.15);
    return masterEffect(take.finish(0.2), -1.0);
}

Stereo levelUpFanfare() {
    Take take(1.45);
    // A rising call, then a held major chord with a ringing top: the mode's bright side
    // (its third degree as a root), so it still sits with the music.
    const double call[] = {note(3, -1), note(7, -1), note(3, 0)};
    for (int i = 0; i < 3; ++i) {
        take.add(horn(call[i], 0.09), 0.11 * i, 0.7);
    }
    for (double hz : {note(3, 0), note(5, 0), note(7, 0)}) {
        take.add(horn(hz, 0.62), 0.34, 0.5);
    }
    const PluckTone tone{.brightness = 0.6, .sustain = 1.5, .position = 0.15};
    for (int i = 0; i < 3; ++i) {
        take.add(pluck(call[i] * 2, 0.1, 0.8, tone, static_cast<std::uint32_t>(61 + i)), 0.11 * i,
                 0.35, 0.2);
    }
    take.add(bell(note(3, 1), 0.9, 2.0, 0.3, 0.35), 0.34, 1.0, -0.2);
    return masterEffect(take.finish(0.2), 0.0);
}

}  // namespace soundgen
