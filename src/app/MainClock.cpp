#include "app/MainClock.h"

#include <chrono>

namespace app {

namespace {

double realNowMs() {
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double, std::milli>(since1970).count();
}

}  // namespace

MainClock MainClock::fixedStep(std::optional<double> startMs) {
    return MainClock(true, startMs.value_or(realNowMs()));
}

MainClock MainClock::wall(std::optional<double> startMs) {
    return MainClock(false, startMs ? *startMs - realNowMs() : 0.0);
}

double MainClock::nowMs() const {
    // Frames times the step, not a running sum, so a long run does not drift.
    if (fixedStep_)
        return offsetMs_ + static_cast<double>(frames_) * FRAME_MS + jumpedMs_;
    return realNowMs() + offsetMs_ + jumpedMs_;
}

void MainClock::nextFrame() {
    ++frames_;
}

}  // namespace app
