/*
 * Maps a time ratio to an eased ratio. applyTransition picks the curve: the plain in and out
 * variants are single functions, and the mixed ones are joined by combined from two of them. Back
 * and elastic curves leave the range 0..1 on the way, and the result is not clamped, so callers
 * must accept values outside it.
 */
#include "scene/Transitions.h"

#include <cmath>
#include <numbers>

namespace scene {

namespace {
constexpr float BACK = 1.70158f;

float easeIn(float r) {
    return r * r * r;
}
// easeIn turned around: 1 - easeIn(1 - r). At 0.5 it has already reached 0.875.
float easeOut(float r) {
    const float i = r - 1;
    return i * i * i + 1;
}
// Runs backwards first: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088. It turns
// positive at BACK / (BACK + 1), about 0.63.
float easeInBack(float r) {
    return r * r * ((BACK + 1) * r - BACK);
}
float easeOutBack(float r) {
    const float i = r - 1;
    return i * i * ((BACK + 1) * i + BACK) + 1;
}
float easeInElastic(float r) {
    if (r == 0 || r == 1)
        return r;
    constexpr float p = 0.3f, s = p / 4;
    const float i = r - 1;
    return -std::pow(2.0f, 10 * i) * std::sin((i - s) * 2 * std::numbers::pi_v<float> / p);
}
float easeOutElastic(float r) {
    // The ends are returned as they are because the formula only comes near them: at 1 it would
    // give about 1.0005.
    if (r == 0 || r == 1)
        return r;
    constexpr float p = 0.3f, s = p / 4;
    return std::pow(2.0f, -10 * r) * std::sin((r - s) * 2 * std::numbers::pi_v<float> / p) + 1;
}
// Four arcs of one parabola, meeting at height 1 where r is 1/p, 2/p and 2.5/p. Each later branch
// shifts r to the middle of its arc, whose lowest point is the added constant. For 0.5 the shifted
// r is about -0.045, giving about 0.766.
float easeOutBounce(float r) {
    constexpr float s = 7.5625f, p = 2.75f;
    if (r < 1 / p)
        return s * r * r;
    if (r < 2 / p) {
        r -= 1.5f / p;
        return s * r * r + 0.75f;
    }
    if (r < 2.5f / p) {
        r -= 2.25f / p;
        return s * r * r + 0.9375f;
    }
    r -= 2.625f / p;
    return s * r * r + 0.984375f;
}
float easeInBounce(float r) {
    return 1 - easeOutBounce(1 - r);
}

// The first half runs `first` compressed, the second `second`.
float combined(float (*first)(float), float (*second)(float), float r) {
    // At 0.5 `second` starts from 0 and yields 0.5, just where `first` ended, so the halves join
    // without a jump.
    return r < 0.5f ? 0.5f * first(r * 2) : 0.5f * second((r - 0.5f) * 2) + 0.5f;
}
}  // namespace

float applyTransition(Transition transition, float r) {
    switch (transition) {
        case Transition::Linear:
            return r;
        case Transition::EaseIn:
            return easeIn(r);
        case Transition::EaseOut:
            return easeOut(r);
        case Transition::EaseInOut:
            return combined(easeIn, easeOut, r);
        case Transition::EaseOutIn:
            return combined(easeOut, easeIn, r);
        case Transition::EaseInBack:
            return easeInBack(r);
        case Transition::EaseOutBack:
            return easeOutBack(r);
        case Transition::EaseInOutBack:
            return combined(easeInBack, easeOutBack, r);
        case Transition::EaseOutInBack:
            return combined(easeOutBack, easeInBack, r);
        case Transition::EaseInElastic:
            return easeInElastic(r);
        case Transition::EaseOutElastic:
            return easeOutElastic(r);
        case Transition::EaseInOutElastic:
            return combined(easeInElastic, easeOutElastic, r);
        case Transition::EaseOutInElastic:
            return combined(easeOutElastic, easeInElastic, r);
        case Transition::EaseInBounce:
            return easeInBounce(r);
        case Transition::EaseOutBounce:
            return easeOutBounce(r);
        case Transition::EaseInOutBounce:
            return combined(easeInBounce, easeOutBounce, r);
        case Transition::EaseOutInBounce:
            return combined(easeOutBounce, easeInBounce, r);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return r;
}

}  // namespace scene
