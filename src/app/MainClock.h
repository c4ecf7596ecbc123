#pragma once
// The device clock of the running program: the wall clock on a desktop, or a clock that moves
// exactly one frame (1/60 s) per frame in a headless run, so such a run repeats exactly.
// Scripts may jump it forward.

#include <cstdint>
#include <optional>

#include "platform/Device.h"

namespace app {

class MainClock : public platform::Clock {
  public:
    static constexpr double FRAME_MS = 1000.0 / 60.0;

    // Starts at `startMs`, or at the real time.
    static MainClock fixedStep(std::optional<double> startMs);
    static MainClock wall(std::optional<double> startMs);

    double nowMs() const override;
    // Called once per frame; moves a fixed-step clock by one frame.
    void nextFrame();
    void jump(double ms) { jumpedMs_ += ms; }
    bool isFixedStep() const { return fixedStep_; }

  private:
    MainClock(bool fixedStep, double offsetMs) : fixedStep_(fixedStep), offsetMs_(offsetMs) {}

    bool fixedStep_;
    double offsetMs_;  // fixed step: the start; wall: added to the real time
    double jumpedMs_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace app
