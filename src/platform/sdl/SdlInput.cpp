/*
 * Events enter through handle(), which drops SDL's made-up duplicates and passes the rest to a
 * method per device; those convert positions to viewport pixels, update what is held down and
 * report through emit(). The mouse button, the fingers and the pinch keep separate state, so a
 * release or motion without a recorded press is dropped. Wheel steps and Ctrl+drag share one
 * pinch, so only one of them runs at a time. A wheel has no release event, so update() has to keep
 * running for its pinch to end.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

constexpr float PINCH_START_HALF = 100;  // pixels from the centre to each finger
constexpr float PINCH_MIN_HALF = 8;
constexpr float PINCH_MAX_HALF = 4000;
constexpr float WHEEL_STEP = 1.1f;        // spread per wheel notch
constexpr float DRAG_PIXELS_PER_E = 150;  // Ctrl+drag upwards by this spreads e-fold

}  // namespace

bool SdlInput::handle(const SDL_Event& event, double nowMs) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events SDL makes up from touches would count each touch twice.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                mouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                mouseMotion(event.motion);
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                return true;
            float delta = event.wheel.preciseY;
            // A flipped wheel reports its values negated; turning the sign back makes the same
            // turn of the wheel zoom the same way on either setting.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                delta = -delta;
            wheelAt(mapping_.fromWindowX(static_cast<float>(event.wheel.mouseX)),
                    mapping_.fromWindowY(static_cast<float>(event.wheel.mouseY)), delta, nowMs);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Likewise touches SDL makes up from the mouse.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                finger(event.tfinger);
            return true;
        case SDL_KEYDOWN:
            if (handlers_.key)
                handlers_.key(event.key.keysym.sym, event.key.repeat != 0);
            return true;
        case SDL_TEXTINPUT:
            if (handlers_.text)
                handlers_.text(event.text.text);
            return true;
        default:
            return false;
    }
}

void SdlInput::emit(PointerAction action, std::int64_t id, float x, float y) {
    if (handlers_.pointer)
        handlers_.pointer(PointerEvent{action, id, x, y});
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, bool down) {
    if (e.button != SDL_BUTTON_LEFT)
        return;
    const float x = mapping_.fromWindowX(static_cast<float>(e.x));
    const float y = mapping_.fromWindowY(static_cast<float>(e.y));
    if (down) {
        if (pinch_ == Pinch::Drag)
            return;
        // A wheel pinch may still be waiting for its timeout; its two fingers are cancelled before
        // the press starts anything new.
        if (pinch_ == Pinch::Wheel)
            endPinch();
        if (SDL_GetModState() & KMOD_CTRL) {
            startPinch(Pinch::Drag, x, y);
            dragStartY_ = y;
            return;
        }
        if (mouseDown_)
            return;
        mouseDown_ = true;
        mouseX_ = x, mouseY_ = y;
        emit(PointerAction::Down, 0, x, y);
        return;
    }
    // Ctrl is looked at only on the press, so letting go of it early neither ends the drag nor
    // turns this release into an Up.
    if (pinch_ == Pinch::Drag) {
        endPinch();
        return;
    }
    if (!mouseDown_)
        return;
    mouseDown_ = false;
    emit(PointerAction::Up, 0, x, y);
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e) {
    const float x = mapping_.fromWindowX(static_cast<float>(e.x));
    const float y = mapping_.fromWindowY(static_cast<float>(e.y));
    if (pinch_ == Pinch::Drag) {
        // Measured from the press and not from the last motion, so returning to the start restores
        // the starting spread. Since y grows downwards, 150 pixels up give 100 * e, about 272, and
        // 150 down about 37.
        movePinch(PINCH_START_HALF * std::exp((dragStartY_ - y) / DRAG_PIXELS_PER_E));
        return;
    }
    if (!mouseDown_ || (x == mouseX_ && y == mouseY_))
        return;
    mouseX_ = x, mouseY_ = y;
    emit(PointerAction::Move, 0, x, y);
}

void SdlInput::finger(const SDL_TouchFingerEvent& e) {
    const auto key = std::make_pair(e.touchId, e.fingerId);
    const float x = mapping_.fromNormalisedX(e.x);
    const float y = mapping_.fromNormalisedY(e.y);
    auto known = fingers_.find(key);
    if (e.type == SDL_FINGERDOWN) {
        if (known != fingers_.end())
            return;
        // The lowest free id from 1 up: 0 is the mouse.
        std::int64_t id = 1;
        // With ids 1 and 3 held, the next finger gets 2; an id is free again once its finger
        // lifts.
        while (fingerIds_.contains(id))
            ++id;
        fingers_.emplace(key, Finger{id, x, y});
        fingerIds_.insert(id);
        emit(PointerAction::Down, id, x, y);
        return;
    }
    // After cancelAll() a finger may still be on the glass; its later motion and lift find no
    // entry here and send nothing.
    if (known == fingers_.end())
        return;
    const std::int64_t id = known->second.id;
    if (e.type == SDL_FINGERMOTION) {
        known->second.x = x, known->second.y = y;
        emit(PointerAction::Move, id, x, y);
        return;
    }
    fingers_.erase(known);
    fingerIds_.erase(id);
    emit(PointerAction::Up, id, x, y);
}

void SdlInput::wheelAt(float x, float y, float delta, double nowMs) {
    if (delta == 0 || pinch_ == Pinch::Drag)
        return;
    if (pinch_ == Pinch::None)
        startPinch(Pinch::Wheel, x, y);
    lastWheelMs_ = nowMs;
    // Steps multiply, so opposite steps undo each other: three notches from 100 give about 133,
    // one notch back from 100 about 91. Fractional notches work too.
    movePinch(pinchHalf_ * std::pow(WHEEL_STEP, delta));
}

void SdlInput::update(double nowMs) {
    // Each step restarts the wait: after a step at 1000 ms the pinch ends at the first update from
    // 1250 ms on.
    if (pinch_ == Pinch::Wheel && nowMs - lastWheelMs_ >= WHEEL_PINCH_END_MS)
        endPinch();
}

void SdlInput::startPinch(Pinch kind, float x, float y) {
    pinch_ = kind;
    pinchX_ = x, pinchY_ = y;
    pinchHalf_ = PINCH_START_HALF;
    emit(PointerAction::Down, PINCH_FINGER_A, x - pinchHalf_, y);
    emit(PointerAction::Down, PINCH_FINGER_B, x + pinchHalf_, y);
}

void SdlInput::movePinch(float halfDistance) {
    // The lower limit keeps the two fingers apart and in order, so their distance never reaches
    // zero. The clamped value is what is stored, so a wheel turned far past a limit responds at
    // once when turned back.
    pinchHalf_ = std::clamp(halfDistance, PINCH_MIN_HALF, PINCH_MAX_HALF);
    emit(PointerAction::Move, PINCH_FINGER_A, pinchX_ - pinchHalf_, pinchY_);
    emit(PointerAction::Move, PINCH_FINGER_B, pinchX_ + pinchHalf_, pinchY_);
}

void SdlInput::endPinch() {
    if (pinch_ == Pinch::None)
        return;
    pinch_ = Pinch::None;
    emit(PointerAction::Cancel, PINCH_FINGER_A, pinchX_ - pinchHalf_, pinchY_);
    emit(PointerAction::Cancel, PINCH_FINGER_B, pinchX_ + pinchHalf_, pinchY_);
}

// No event supplies a position here, so each touch is cancelled where it was last seen.
void SdlInput::cancelAll() {
    endPinch();
    if (mouseDown_) {
        mouseDown_ = false;
        emit(PointerAction::Cancel, 0, mouseX_, mouseY_);
    }
    for (const auto& [key, f] : fingers_)
        emit(PointerAction::Cancel, f.id, f.x, f.y);
    fingers_.clear();
    fingerIds_.clear();
}

}  // namespace platform::sdl
