#include "platform/SeededRandom.h"

namespace platform {

SeededRandom SeededRandom::fromDevice() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return SeededRandom(seed);
}

double SeededRandom::next() {
    // The top 53 bits make every double in [0, 1) equally spaced and never 1 itself.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace platform
