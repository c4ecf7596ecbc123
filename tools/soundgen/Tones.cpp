/*
 * Renders pitched notes, chords and drum strokes sample by sample into a mono buffer handed back
 * to the caller. The functions share no state: each sets up its own filters, phases and noise, so
 * calls can come in any order. Each fixes the buffer length first, then shapes the sound to die
 * away inside it. The bass and the bell take their sines straight from the time, while the pad and
 * the drum carry a running phase.
 */
#include <cmath>
#include <numbers>

#include "Dsp.h"
#include "Instruments.h"

namespace soundgen {
namespace {
constexpr double TWO_PI = 2.0 * std::numbers::pi;
}

Mono bass(double hz, double gate, double velocity) {
    constexpr double RELEASE = 0.15;
    const std::size_t frames = framesFor(gate + RELEASE);
    Mono out(frames);
    OnePoleLowpass round(700);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.012);
        const double body = std::exp(-t / 0.9);
        // Holds at 1 until the gate closes, then falls in a straight line to 0 at the buffer's
        // end: with a gate of 0.5, t = 0.575 gives 0.5.
        const double release = t < gate ? 1.0 : std::max(0.0, 1.0 - (t - gate) / RELEASE);
        const double tone = std::sin(TWO_PI * hz * t) + 0.3 * std::sin(2 * TWO_PI * hz * t) +
                            0.08 * std::sin(3 * TWO_PI * hz * t);
        out[i] = round.process(static_cast<float>(velocity * attack * body * release * tone));
    }
    return out;
}

// Each frequency gets two saws, 7 cents flat and 6 cents sharp, whose slow beating thickens the
// chord. The list must hold at least one frequency, because the mix is divided by the number of
// saws.
Mono pad(const std::vector<double>& hz, double gate, std::uint32_t seed) {
    const Envelope envelope{.attack = 0.6, .decay = 0.5, .sustain = 0.85, .release = 1.2};
    const std::size_t frames = framesFor(gate + envelope.release);
    Noise noise(seed);
    struct Oscillator {
        double phase;
        double increment;
    };
    std::vector<Oscillator> oscillators;
    for (double f : hz) {
        for (double cents : {-7.0, 6.0}) {
            const double increment = f * semitonesToRatio(cents / 100.0) / SAMPLE_RATE;
            // Drawn before the breathing offset from the same noise, so adding a note to a chord
            // also moves the filter's starting point.
            oscillators.push_back({noise.unit(), increment});
        }
    }
    // The filter breathes slowly, each chord from its own point of the cycle.
    const double breathing = TWO_PI * noise.unit();
    Biquad warmth;
    Mono out(frames);
    const auto scale = static_cast<float>(1.0 / static_cast<double>(oscillators.size()));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % 32 == 0) {
            // The cutoff swings between 400 and 900 Hz in about 7.7 seconds, slow enough to set
            // once in 32 samples. The first pass sets it before any sample is filtered.
            warmth.lowpass(650 + 250 * std::sin(TWO_PI * 0.13 * t + breathing), 0.8);
        }
        float sum = 0;
        for (Oscillator& o : oscillators) {
            sum += blepSaw(o.phase, o.increment);
            o.phase += o.increment;
            o.phase -= std::floor(o.phase);
        }
        out[i] = warmth.process(sum * scale) * static_cast<float>(envelope.at(t, gate));
    }
    return out;
}

Mono drum(Stroke stroke, double velocity, std::uint32_t seed) {
    Noise noise(seed);
    const std::size_t frames = framesFor(stroke == Stroke::Dum ? 0.5 : 0.3);
    Mono out(frames);
    Biquad skin;
    Biquad rings;
    rings.bandpass(5200, 1.2);
    OnePoleLowpass ringsSoft(6500);
    switch (stroke) {
        case Stroke::Dum:
            skin.lowpass(400, 0.7);
            break;
        case Stroke::Tak:
        case Stroke::Ghost:
            skin.bandpass(1500, 1.4);
            break;
        case Stroke::Rings:
            skin.bandpass(900, 1.0);
            break;
    }
    const double ringsLevel = stroke == Stroke::Rings ? 0.5 : (stroke == Stroke::Dum ? 0.08 : 0.15);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const float n = noise.next();
        double sample = 0;
        if (stroke == Stroke::Dum) {
            // Falls from 125 Hz towards 70, passing about 90 at 40 ms. A moving pitch has to be
            // summed into the phase step by step.
            const double hz = 70 + 55 * std::exp(-t / 0.04);
            phase += hz / SAMPLE_RATE;
            sample = std::sin(TWO_PI * phase) * std::exp(-t / 0.16) +
                     0.5 * skin.process(n) * std::exp(-t / 0.015);
        } else if (stroke != Stroke::Rings) {
            // The only thing that sets Ghost apart from Tak; a quieter stroke has to come from the
            // velocity.
            const double decay = stroke == Stroke::Tak ? 0.035 : 0.02;
            phase += 330.0 / SAMPLE_RATE;
            sample = 0.45 * std::sin(TWO_PI * phase) * std::exp(-t / 0.03) +
                     1.1 * skin.process(n) * std::exp(-t / decay);
        } else {
            sample = 0.2 * skin.process(n) * std::exp(-t / 0.01);
        }
        // The rings shiver a little after the stroke, as loose metal does.
        const double shiver = std::exp(-t / 0.09) * (0.7 + 0.3 * std::sin(TWO_PI * 23 * t));
        sample += ringsLevel * ringsSoft.process(rings.process(n)) * shiver;
        out[i] = static_cast<float>(velocity * sample);
    }
    const std::size_t fade = framesFor(0.02);
    for (std::size_t i = 0; i < fade; ++i) {
        // Works backwards from the last sample, which becomes 0, so the buffer's end makes no
        // click.
        out[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

Mono bell(double hz, double seconds, double ratio, double brightness, double velocity) {
    const std::size_t frames = framesFor(seconds);
    Mono out(frames);
    const double decay = seconds / 5.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.002);
        // Depth of the phase modulation: at brightness 0.3 it starts at 0.72 and settles to 0.12,
        // a bright strike over a nearly pure ring.
        const double index = brightness * (0.4 + 2.0 * std::exp(-t / 0.05));
        const double modulator = std::sin(TWO_PI * hz * ratio * t);
        const double tone = std::sin(TWO_PI * hz * t + index * modulator);
        // The exponential alone would still stand at about 0.7% at the end, so this ramp takes it
        // to 0.
        const double tail = std::max(0.0, 1.0 - t / seconds);
        out[i] = static_cast<float>(velocity * attack * std::exp(-t / decay) * tail * tone);
    }
    return out;
}

}  // namespace soundgen
