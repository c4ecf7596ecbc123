/*
 * Adds up passed time and runs the call once the delay is reached, at most once per advance.
 */
#include "scene/DelayedCall.h"

#include <algorithm>

#include "scene/Guarded.h"

namespace scene {

DelayedCall& DelayedCall::setRepeatCount(int count) {
    repeatCount_ = std::max(0, count);
    return *this;
}

void DelayedCall::advanceTime(float seconds) {
    if (isComplete())
        return;
    currentTime_ += seconds;
    if (currentTime_ < delay_)
        return;
    invokeGuarded(call_);
    if (cancelled_)
        return;
    // With a delay of 1 and a time of 1.3, 0.3 carries over.
    if (repeatCount_ == 0 || --repeatCount_ > 0)
        currentTime_ = delay_ > 0 ? currentTime_ - delay_ : 0;
    else
        done_ = true;
}

}  // namespace scene
