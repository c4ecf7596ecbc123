#pragma once
// Small building blocks of the synthesis: noise, filters, envelopes and band-limited saws.

#include <cstdint>

namespace soundgen {

// Seeded white noise, so every render of a sound is the same.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float next();
    // Uniform in [0, 1).
    float unit() { return 0.5f * (next() + 1.0f); }

  private:
    std::uint32_t state_;
};

// Two-pole filter (the usual cookbook forms); coefficients may change every sample for sweeps.
class Biquad {
  public:
    void lowpass(double hz, double q);
    void highpass(double hz, double q);
    // Unity gain at the centre frequency.
    void bandpass(double hz, double q);
    float process(float x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePoleLowpass {
  public:
    explicit OnePoleLowpass(double hz) { setCutoff(hz); }
    void setCutoff(double hz);
    float process(float x) { return state_ += coefficient_ * (x - state_); }

  private:
    float coefficient_ = 1;
    float state_ = 0;
};

// Attack, decay to sustain, release after `gate` seconds; 0 before the start and after release.
struct Envelope {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.1;

    double at(double t, double gate) const;
};

// A saw from -1 to 1 with its step smoothed, so high notes do not alias into harsh tones.
float blepSaw(double phase, double increment);

double semitonesToRatio(double semitones);

}  // namespace soundgen
