/*
 * Renders a plucked note by circulating filtered noise through two slightly detuned delay loops.
 * Each loop's length sets the pitch and its gain the decay; a strike adds energy at the current
 * read position, and each output sample is filtered and fed back. The note function schedules the
 * strikes, switches both strings to the damped gain when the gate ends, and passes their sum
 * through body, low-cut and top-cut filters.
 */
#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "Instruments.h"

namespace soundgen {
namespace {

// One string: a delay line closed by an averaging filter and an all-pass that tunes it
// between whole samples.
class String {
  public:
    String(double hz, double sustain) {
        const double period = SAMPLE_RATE / hz;
        // The loop must last one period: whole samples from the line, half a sample from the
        // averaging, the rest from the all-pass. A period of 100.3 splits into 99, 0.5 and 0.8.
        // Subtracting 0.6 rather than 0.5 keeps the all-pass share from nearing 0, where its
        // coefficient would approach 1.
        const auto whole = static_cast<std::size_t>(std::max(2.0, std::floor(period - 0.6)));
        const double fraction = period - 0.5 - static_cast<double>(whole);
        tuning_ = static_cast<float>((1 - fraction) / (1 + fraction));
        line_.assign(whole, 0.0f);
        // The wave goes round about `hz` times a second, so a 60 dB fall in `sustain` seconds is
        // spread over sustain * hz rounds: 2.5 s at 200 Hz makes 500 rounds of about 0.986 each.
        ringing_ = static_cast<float>(std::pow(10.0, -3.0 / (sustain * hz)));
        damped_ = static_cast<float>(std::pow(10.0, -3.0 / (0.25 * hz)));
        gain_ = ringing_;
    }

    // Adds a strike: lowpassed noise, hollowed at the striking point (which also keeps the
    // string free of offset).
    void strike(double velocity, double brightness, double position, Noise& noise, double hz) {
        const std::size_t n = line_.size();
        Mono excitation(n);
        // Two gentle poles: a real pluck's harmonics fall away quickly above the first few.
        const double cutoff = hz * (1.5 + 9.0 * brightness * velocity);
        OnePoleLowpass soften(cutoff);
        OnePoleLowpass softenMore(cutoff);
        for (int warm = 0; warm < 8; ++warm) {
            softenMore.process(soften.process(noise.next()));
        }
        for (float& x : excitation) {
            x = softenMore.process(soften.process(noise.next()));
        }
        const auto offset = static_cast<std::size_t>(position * static_cast<double>(n));
        for (std::size_t i = 0; i < n; ++i) {
            // Taking away a shifted copy makes the samples sum to zero and cancels harmonics with
            // a node at the striking point: with n 100 and position 0.2 the offset is 20, which
            // removes the fifth. An offset of 0 would leave no strike at all.
            const float hollowed = excitation[i] - excitation[(i + offset) % n];
            line_[(index_ + i) % n] += static_cast<float>(velocity) * hollowed;
        }
    }

    void damp() { gain_ = damped_; }

    float next() {
        const float out = line_[index_];
        const float averaged = 0.5f * (out + previous_);
        previous_ = out;
        const float tuned = tuning_ * averaged + tuneIn_ - tuning_ * tuneOut_;
        tuneIn_ = averaged;
        tuneOut_ = tuned;
        line_[index_] = tuned * gain_;
        index_ = (index_ + 1) % line_.size();
        return out;
    }

  private:
    Mono line_;
    std::size_t index_ = 0;
    float tuning_ = 0;
    float ringing_ = 1, damped_ = 1, gain_ = 1;
    float previous_ = 0, tuneIn_ = 0, tuneOut_ = 0;
};

}  // namespace

Mono pluck(double hz, double gate, double velocity, const PluckTone& tone, std::uint32_t seed) {
    // At 60 dB per 0.25 s the damped strings drop about 108 dB in this time.
    constexpr double RING_AFTER_GATE = 0.45;
    const std::size_t frames = framesFor(gate + RING_AFTER_GATE);
    const std::size_t gateFrames = framesFor(gate);
    Noise noise(seed);
    String first(hz, tone.sustain);
    String second(hz * semitonesToRatio(tone.courseDetune / 100.0), tone.sustain * 0.9);

    std::vector<std::size_t> strikes{0};
    if (tone.tremoloRate > 0) {
        const double spacing = 1.0 / tone.tremoloRate;
        // No re-strike falls in the last half spacing before the gate: 10 a second over 0.5 s
        // strikes at 0, 0.1, 0.2, 0.3 and 0.4.
        for (double t = spacing; t < gate - 0.5 * spacing; t += spacing) {
            strikes.push_back(framesFor(t));
        }
    }

    Biquad body;
    body.bandpass(hz < 400 ? 320 : 520, 1.6);
    Biquad lowCut;
    lowCut.highpass(70, 0.7);
    OnePoleLowpass topCut(4500);
    Mono out(frames);
    std::size_t nextStrike = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (nextStrike < strikes.size() && strikes[nextStrike] == i) {
            const double accent = nextStrike == 0 ? 1.0 : (nextStrike % 2 ? 0.4 : 0.5);
            first.strike(velocity * accent, tone.brightness, tone.position, noise, hz);
            second.strike(velocity * accent * 0.8, tone.brightness, tone.position, noise, hz);
            ++nextStrike;
        }
        if (i == gateFrames) {
            first.damp();
            second.damp();
        }
        const float string = 0.6f * (first.next() + second.next());
        out[i] = topCut.process(lowCut.process(string + 0.5f * body.process(string)));
    }
    const std::size_t fade = framesFor(0.03);
    for (std::size_t i = 0; i < fade && i < frames; ++i) {
        out[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

}  // namespace soundgen
