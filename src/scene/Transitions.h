#pragma once
// Easing curves: ratio 0..1 of the elapsed time to ratio of the change (0 at 0, 1 at 1).

namespace scene {

enum class Transition {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    EaseOutIn,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutInBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseOutInElastic,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseOutInBounce
};

float applyTransition(Transition transition, float ratio);

}  // namespace scene
