/*
 * Supplies the signal pieces that instruments and effects are built from. Noise and filters carry
 * state from sample to sample, so they must be fed in order and each signal needs its own object.
 * The envelope, the saw and the pitch ratio are plain functions of their arguments.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Audio.h"

namespace soundgen {

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, then shifted
    // down by 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

// Dividing by a0 here spares process that term. The sample history is left alone, so a sweep
// continues without a break.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(a1 / a0);
    a2_ = static_cast<float>(a2 / a0);
}

namespace {
struct Angle {
    double cosine;
    double alpha;
};

Angle angleFor(double hz, double q) {
    // The upper limit, 9922.5 Hz, stays below half the sample rate, where the sine reaches 0 and
    // the filter degenerates.
    const double limited = std::clamp(hz, 10.0, SAMPLE_RATE * 0.45);
    const double w = 2.0 * std::numbers::pi * limited / SAMPLE_RATE;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

void Biquad::lowpass(double hz, double q) {
    const auto [c, alpha] = angleFor(hz, q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highpass(double hz, double q) {
    const auto [c, alpha] = angleFor(hz, q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandpass(double hz, double q) {
    const auto [c, alpha] = angleFor(hz, q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be saved before the newer one overwrites it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void OnePoleLowpass::setCutoff(double hz) {
    // Always between 0 and 1 for a positive cutoff: 1000 Hz gives about 0.25, a quarter of the way
    // to the input per sample.
    coefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / SAMPLE_RATE));
}

double Envelope::at(double t, double gate) const {
    if (t < 0) {
        return 0;
    }
    const auto held = [this](double u) {
        if (u < attack) {
            return u / attack;
        }
        if (u < attack + decay) {
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        }
        return sustain;
    };
    if (t < gate) {
        return held(t);
    }
    const double fromRelease = (t - gate) / release;
    // Falls from the level reached at the gate, so a note cut off in its attack does not jump.
    // With attack 0.01 and gate 0.005 it starts at 0.5 and is at 0.125 halfway through. The
    // release must be above 0.
    return fromRelease >= 1 ? 0 : held(gate) * (1 - fromRelease) * (1 - fromRelease);
}

// `phase` runs from 0 to 1 and `increment` is its advance per sample. Within one sample of the
// wrap a curve is subtracted, bringing both sides of the jump to 0 where they meet.
float blepSaw(double phase, double increment) {
    auto value = static_cast<float>(2.0 * phase - 1.0);
    if (phase < increment) {
        const double t = phase / increment;
        value -= static_cast<float>(t + t - t * t - 1.0);
    } else if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        value -= static_cast<float>(t * t + t + t + 1.0);
    }
    return value;
}

double semitonesToRatio(double semitones) {
    return std::pow(2.0, semitones / 12.0);
}

}  // namespace soundgen
