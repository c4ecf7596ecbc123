/*
 * Decodes an in-memory Ogg Vorbis stream into one float plane per channel and measures the result.
 * The decoder pulls its input through a callback that moves a cursor over the bytes. The measures
 * only read the decoded sound, and those in decibels floor their value before the logarithm, so
 * digital silence gives a finite figure.
 */
#include "DecodedSound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace soundtest {
namespace {

struct Reader {
    text::Bytes bytes;
    std::size_t at = 0;
};

// Follows fread's contract: it returns the whole items copied, and 0 once the bytes run out, which
// the decoder takes as end of file.
std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* source) {
    auto& reader = *static_cast<Reader*>(source);
    const std::size_t n = std::min(size * count, reader.bytes.size() - reader.at);
    std::memcpy(into, reader.bytes.data() + reader.at, n);
    reader.at += n;
    return size == 0 ? 0 : n / size;
}

// Without a seek callback the decoder treats the source as a plain stream read front to back;
// without a close callback the Reader stays the caller's.
const ov_callbacks FROM_MEMORY{readBytes, nullptr, nullptr, nullptr};

// Cookbook second-order high-pass, Butterworth (Q = 1/sqrt 2).
class HighPass {
  public:
    HighPass(double hz, double rate) {
        const double w = 2 * std::numbers::pi * hz / rate;
        // The general form is sin(w) / (2Q); with Q = 1/sqrt 2 the divisor becomes sqrt 2.
        const double alpha = std::sin(w) / std::numbers::sqrt2;
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        b0_ = (1 + c) / 2 / a0;
        b1_ = -(1 + c) / a0;
        b2_ = b0_;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older sample must be shifted before the newer one is overwritten. This history
        // belongs to one signal, so a filter cannot be shared between channels.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

DecodedSound decodeVorbis(text::Bytes bytes, const std::string& what) {
    Reader reader{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, FROM_MEMORY) != 0) {
        throw std::runtime_error(what + " is not an Ogg Vorbis stream");
    }
    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound;
    sound.rate = static_cast<int>(info->rate);
    sound.channels.resize(static_cast<std::size_t>(info->channels));
    for (;;) {
        float** planes = nullptr;
        int section = 0;
        const long n = ov_read_float(&file, &planes, 4096, &section);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // OggVorbis_File is a C struct without a destructor, so it has to be cleared by hand
            // before throwing.
            ov_clear(&file);
            throw std::runtime_error(what + " is damaged (decoder error " + std::to_string(n) +
                                     ")");
        }
        for (std::size_t c = 0; c < sound.channels.size(); ++c) {
            sound.channels[c].insert(sound.channels[c].end(), planes[c], planes[c] + n);
        }
    }
    ov_clear(&file);
    return sound;
}

double toDb(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-10));
}

double peakOf(const DecodedSound& sound) {
    float peak = 0;
    for (const auto& plane : sound.channels) {
        for (float x : plane) {
            peak = std::max(peak, std::abs(x));
        }
    }
    return peak;
}

double loudestWindowDb(const DecodedSound& sound) {
    // A tenth of a second, 2205 frames at 22050 Hz, or the whole sound if it is shorter.
    const std::size_t window = std::min(sound.frames(), static_cast<std::size_t>(sound.rate / 10));
    const auto power = [&](std::size_t i) {
        double sum = 0;
        for (const auto& plane : sound.channels) {
            sum += double(plane[i]) * plane[i];
        }
        return sum / static_cast<double>(sound.channels.size());
    };
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        sum += power(i);
        // Dropping the frame that leaves keeps a running sum, so the window is never added up
        // afresh.
        if (i >= window) {
            sum -= power(i - window);
        }
        loudest = std::max(loudest, sum);
    }
    return 10.0 * std::log10(std::max(loudest / static_cast<double>(window), 1e-20));
}

double powerAboveDb(const DecodedSound& sound, double hz) {
    double all = 0;
    double high = 0;
    for (const auto& plane : sound.channels) {
        HighPass first(hz, sound.rate);
        HighPass second(hz, sound.rate);
        for (float x : plane) {
            const double y = second.process(first.process(x));
            all += double(x) * x;
            high += y * y;
        }
    }
    // Both sums share one floor, so silence reads as 0 dB; half the power above hz reads as about
    // -3 dB.
    return 10.0 * std::log10(std::max(high, 1e-20) / std::max(all, 1e-20));
}

}  // namespace soundtest
