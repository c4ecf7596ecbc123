/*
 * Gives wall-clock time as fractional milliseconds since 1970, so it jumps when the system time is
 * changed.
 */
#pragma once
// The device's wall clock.

#include <chrono>

#include "platform/Device.h"

namespace platform::sdl {

class SystemClock final : public Clock {
  public:
    double nowMs() const override {
        const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double, std::milli>(since1970).count();
    }
};

}  // namespace platform::sdl
