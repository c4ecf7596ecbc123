/*
 * Moves properties of a target from their starting values to end values as time is fed in. The
 * chained setters only record properties, timing and callbacks; advanceTime does the work, reading
 * the start values once the delay is over and letting step write the eased ones. currentTime_
 * below zero means waiting, both for the first delay and between repetitions. Setters and
 * callbacks run through invokeGuarded, and complete_ ends the tween for good.
 */
#include "scene/Tween.h"

#include <algorithm>
#include <stdexcept>

#include "scene/Guarded.h"

namespace scene {

namespace {
// A tween of length 0 or less still makes its one step on the next advance.
constexpr float SHORTEST = 0.0001f;

struct DisplayAccessor {
    float (DisplayObject::*get)() const;
    void (DisplayObject::*set)(float);
};

DisplayAccessor accessorOf(Prop property) {
    switch (property) {
        case Prop::X:
            return {&DisplayObject::x, &DisplayObject::setX};
        case Prop::Y:
            return {&DisplayObject::y, &DisplayObject::setY};
        case Prop::ScaleX:
            return {&DisplayObject::scaleX, &DisplayObject::setScaleX};
        case Prop::ScaleY:
            return {&DisplayObject::scaleY, &DisplayObject::setScaleY};
        case Prop::Alpha:
            return {&DisplayObject::alpha, &DisplayObject::setAlpha};
        case Prop::Rotation:
            return {&DisplayObject::rotation, &DisplayObject::setRotation};
        case Prop::Width:
            return {&DisplayObject::width, &DisplayObject::setWidth};
        case Prop::Height:
            return {&DisplayObject::height, &DisplayObject::setHeight};
        case Prop::PivotX:
            return {&DisplayObject::pivotX, &DisplayObject::setPivotX};
        case Prop::PivotY:
            break;
    }
    return {&DisplayObject::pivotY, &DisplayObject::setPivotY};
}

}  // namespace

Tween& Tween::animate(Prop property, float endValue) {
    return animateDisplay(property, endValue);
}

Tween& Tween::animateDisplay(Prop property, float endValue) {
    // Only a living target can be told to be of the wrong kind. If it is already gone the property
    // is accepted, and advanceTime completes the tween without using it.
    if (displayTarget_.expired() && !target_.expired())
        throw std::logic_error("Tween: a display property needs a display object as target");
    const DisplayAccessor a = accessorOf(property);
    // The flag `true` makes advanceTime and step pass the DisplayObject pointer. The cast back
    // from void* needs exactly that type, as the target's own address may differ from that of its
    // DisplayObject base. The start value 0 is replaced when the tween starts.
    properties_.push_back({[a](void* t) { return (static_cast<DisplayObject*>(t)->*a.get)(); },
                           [a](void* t, float v) { (static_cast<DisplayObject*>(t)->*a.set)(v); },
                           0, endValue, true});
    return *this;
}

Tween& Tween::moveTo(float x, float y) {
    return animate(Prop::X, x).animate(Prop::Y, y);
}
Tween& Tween::scaleTo(float scale) {
    return animate(Prop::ScaleX, scale).animate(Prop::ScaleY, scale);
}
Tween& Tween::fadeTo(float alpha) {
    return animate(Prop::Alpha, alpha);
}
Tween& Tween::rotateTo(float radians) {
    return animate(Prop::Rotation, radians);
}

Tween& Tween::setDelay(float seconds) {
    // The delay is the time before the first step; it only counts before the start.
    if (!started_)
        currentTime_ = currentTime_ + delay_ - seconds;
    delay_ = seconds;
    return *this;
}
Tween& Tween::setRepeatCount(int count) {
    // A negative count becomes 0 and so repeats forever.
    repeatCount_ = std::max(0, count);
    return *this;
}
Tween& Tween::setRepeatDelay(float seconds) {
    repeatDelay_ = seconds;
    return *this;
}
Tween& Tween::setReverse(bool reverse) {
    reverse_ = reverse;
    return *this;
}
Tween& Tween::setTransition(Transition transition) {
    transition_ = transition;
    return *this;
}
Tween& Tween::onStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::onUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::onRepeat(Callback cb) {
    onRepeat_ = std::move(cb);
    return *this;
}
Tween& Tween::onComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}

float Tween::progress() const {
    const float total = std::max(time_, SHORTEST);
    // The clamp gives 0 during a delay, when currentTime_ is negative.
    return std::clamp(currentTime_ / total, 0.0f, 1.0f);
}

void Tween::step(void* target, DisplayObject* display, float ratio) {
    // Cycles count from 0, so the odd ones run backwards: a ratio of 0.25 is eased as 0.75, and
    // the run ends at the start values.
    const bool reversed = reverse_ && cycle_ % 2 == 1;
    const float eased = applyTransition(transition_, reversed ? 1 - ratio : ratio);
    for (Property& p : properties_)
        p.set(p.display ? display : target, p.start + (p.end - p.start) * eased);
}

void Tween::advanceTime(float seconds) {
    if (complete_ || seconds <= 0)
        return;
    // Locked for the whole call, so a callback that drops the target does not destroy it under the
    // loop.
    const std::shared_ptr<void> target = target_.lock();
    const DisplayObjectPtr display = displayTarget_.lock();
    if (!target) {
        // onComplete is not called for a target that is gone.
        complete_ = true;
        return;
    }
    const float total = std::max(time_, SHORTEST);
    float remaining = seconds;
    while (remaining > 0 && !complete_) {
        const float previous = currentTime_;
        const float rest = total - currentTime_;
        // Time beyond the end of this run goes to the next one. With a total of 1, currentTime_ at
        // 0.8 and 0.5 to spend, 0.2 finishes the run and 0.3 carries over.
        const float carry = remaining > rest ? remaining - rest : 0;
        currentTime_ = std::min(currentTime_ + remaining, total);
        remaining = carry;
        // total is above zero, so a time still at or below zero has used up all of `remaining`;
        // returning loses nothing.
        if (currentTime_ <= 0)
            return;  // still in the delay
        if (!started_) {
            // Start values are read here and not in animate, so changes made to the target during
            // the delay count. Later repetitions reuse them.
            started_ = true;
            for (Property& p : properties_)
                p.start = p.get(p.display ? static_cast<void*>(display.get()) : target.get());
            if (onStart_)
                invokeGuarded(onStart_);
        }
        invokeGuarded([&] { step(target.get(), display.get(), currentTime_ / total); });
        if (onUpdate_)
            invokeGuarded(onUpdate_);
        if (previous < total && currentTime_ >= total) {
            // The count includes the first run: 3 goes to 2, then 1, and the third run completes.
            // A count of 0 is never lowered.
            if (repeatCount_ == 0 || repeatCount_ > 1) {
                currentTime_ = -repeatDelay_;
                ++cycle_;
                if (repeatCount_ > 1)
                    --repeatCount_;
                if (onRepeat_)
                    invokeGuarded(onRepeat_);
            } else {
                // Set before the callback, so onComplete already sees isComplete() as true.
                complete_ = true;
                if (onComplete_)
                    invokeGuarded(onComplete_);
            }
        }
    }
}

}  // namespace scene
