#pragma once
// Uniform random numbers in [0, 1) from a 64-bit Mersenne Twister: seeded by hand it repeats
// the same sequence (tests), seeded from the device it does not (the game).

#include <cstdint>
#include <random>

#include "platform/Device.h"

namespace platform {

class SeededRandom final : public Random {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    static SeededRandom fromDevice();

    double next() override;

  private:
    std::mt19937_64 engine_;
};

}  // namespace platform
