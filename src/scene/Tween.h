#pragma once
// Animates numeric properties of a target from their values at the start to end values.
// The target is held weakly: a tween whose target is gone ends quietly.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "scene/Animatable.h"
#include "scene/DisplayObject.h"
#include "scene/Transitions.h"

namespace scene {

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation, Width, Height, PivotX, PivotY };

class Tween : public Animatable {
  public:
    using Callback = std::function<void()>;

    template <class T>
    Tween(const std::shared_ptr<T>& target, float time, Transition transition = Transition::Linear)
        : target_(target), identity_(target.get()), time_(time), transition_(transition) {
        if constexpr (std::is_base_of_v<DisplayObject, T>)
            displayTarget_ = target;
    }
    template <class T>
    static std::shared_ptr<Tween> create(const std::shared_ptr<T>& target, float time,
                                         Transition transition = Transition::Linear) {
        return std::make_shared<Tween>(target, time, transition);
    }

    // A property of a display-object target; throws std::logic_error for another target.
    Tween& animate(Prop property, float endValue);
    // Any float of the target (T is the target's own type), through accessors given it:
    // tween->animate<Farmer>([](Farmer& f) { return f.speed; },
    //                        [](Farmer& f, float v) { f.speed = v; }, 2.0f);
    template <class T, class Get, class Set>
    Tween& animate(Get get, Set set, float endValue) {
        properties_.push_back(
            {[get](void* t) { return static_cast<float>(get(*static_cast<T*>(t))); },
             [set](void* t, float v) { set(*static_cast<T*>(t), v); }, 0, endValue, false});
        return *this;
    }
    Tween& moveTo(float x, float y);
    Tween& scaleTo(float scale);
    Tween& fadeTo(float alpha);
    Tween& rotateTo(float radians);

    Tween& setDelay(float seconds);
    // 0 repeats forever.
    Tween& setRepeatCount(int count);
    Tween& setRepeatDelay(float seconds);
    // Every second repetition runs backwards.
    Tween& setReverse(bool reverse);
    Tween& setTransition(Transition transition);
    Tween& onStart(Callback cb);
    Tween& onUpdate(Callback cb);
    Tween& onRepeat(Callback cb);
    Tween& onComplete(Callback cb);

    // The target's address, for Juggler::removeTweens.
    const void* target() const { return identity_; }
    float totalTime() const { return time_; }
    float currentTime() const { return currentTime_; }
    // 0..1 through the current repetition.
    float progress() const;

    void advanceTime(float seconds) override;
    bool isComplete() const override { return complete_; }

  private:
    struct Property {
        std::function<float(void*)> get;
        std::function<void(void*, float)> set;
        float start, end;
        bool display;  // called with the target as a DisplayObject
    };
    Tween& animateDisplay(Prop property, float endValue);
    void step(void* target, DisplayObject* display, float ratio);

    std::weak_ptr<void> target_;
    std::weak_ptr<DisplayObject> displayTarget_;
    const void* identity_;
    float time_;
    Transition transition_;
    std::vector<Property> properties_;
    float delay_ = 0, repeatDelay_ = 0;
    int repeatCount_ = 1;
    bool reverse_ = false;
    float currentTime_ = 0;  // below zero while waiting for the delay
    int cycle_ = 0;
    bool started_ = false, complete_ = false;
    Callback onStart_, onUpdate_, onRepeat_, onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace scene
