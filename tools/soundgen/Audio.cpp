/*
 * Adds sounds into buffers treated as circles, in stereo with a pan or in mono; both forms share
 * one index wrap and add to what is already there.
 */
#include "Audio.h"

#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// The remainder of a negative number is negative in C++, hence the second step: -3 in a buffer of
// 10 gives 7. The size must not be 0.
std::size_t wrapped(long at, std::size_t size) {
    const auto n = static_cast<long>(size);
    return static_cast<std::size_t>(((at % n) + n) % n);
}

}  // namespace

void mixAround(Stereo& target, const Mono& source, long start, float gain, float pan) {
    // Maps the pan to 0..90 degrees; the centre gives each side 0.707.
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const float left = gain * static_cast<float>(std::cos(angle));
    const float right = gain * static_cast<float>(std::sin(angle));
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t at = wrapped(start + static_cast<long>(i), target.frames());
        target.left[at] += left * source[i];
        target.right[at] += right * source[i];
    }
}

void mixAround(Mono& target, const Mono& source, long start, float gain) {
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[wrapped(start + static_cast<long>(i), target.size())] += gain * source[i];
    }
}

}  // namespace soundgen
