#pragma once
// A clock that moves only when a test moves it.

#include "platform/Device.h"

namespace test_support {

class TestClock final : public platform::Clock {
  public:
    // 2024-06-10 06:13:20 UTC: a whole second, far from 1970, so time arithmetic shows.
    static constexpr double START_MS = 1718000000000.0;

    explicit TestClock(double nowMs = START_MS) : now_(nowMs) {}
    double nowMs() const override { return now_; }
    void set(double nowMs) { now_ = nowMs; }
    void advance(double ms) { now_ += ms; }

  private:
    double now_;
};

}  // namespace test_support
