/*
 * A count of running holds decides when the game takes touches again: `hold` raises it and blocks
 * touches at once, and its delayed call lowers it. `reset` clears the count and makes the calls
 * still pending void.
 */
#include "farm/hud/RootTouchLock.h"

#include "farm/FarmGame.h"

namespace farm {

int RootTouchLock::holds_ = 0;
std::uint32_t RootTouchLock::generation_ = 0;

void RootTouchLock::hold(float seconds, std::function<void()> then) {
    ++holds_;
    FarmGame::instance().setTouchable(false);
    FarmGame::juggler().delayedCall(
        [generation = generation_, then = std::move(then)] {
            if (generation != generation_)
                return;
            // The destructor lowers the count after `then`, on a normal return and on a throw
            // alike.
            struct Release {
                ~Release() { RootTouchLock::release(); }
            } release;
            if (then)
                then();
        },
        seconds);
}

void RootTouchLock::release() {
    // Two overlapping holds count 2, 1, 0, and only the step to 0 restores touches.
    if (holds_ > 0 && --holds_ == 0 && FarmGame::exists())
        FarmGame::instance().setTouchable(true);
}

void RootTouchLock::reset() {
    holds_ = 0;
    ++generation_;
}

}  // namespace farm
