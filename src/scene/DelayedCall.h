/*
 * Holds the countdown of one call: its driver feeds advanceTime until isComplete turns true,
 * through cancel or after the last repeat.
 */
#pragma once
// Calls a function after a delay, once or repeatedly; cancel() ends it.

#include <functional>
#include <memory>

#include "scene/Animatable.h"

namespace scene {

class DelayedCall : public Animatable {
  public:
    DelayedCall(std::function<void()> call, float delay) : call_(std::move(call)), delay_(delay) {}

    // 0 repeats forever.
    DelayedCall& setRepeatCount(int count);
    int repeatCount() const { return repeatCount_; }
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    float delay() const { return delay_; }
    float currentTime() const { return currentTime_; }

    void advanceTime(float seconds) override;
    bool isComplete() const override { return cancelled_ || done_; }

  private:
    std::function<void()> call_;
    float delay_;
    float currentTime_ = 0;
    // Calls left, counted down after each one; a count set to 0 is not decremented, so only cancel
    // ends it.
    int repeatCount_ = 1;
    bool cancelled_ = false, done_ = false;
};

using DelayedCallPtr = std::shared_ptr<DelayedCall>;

}  // namespace scene
