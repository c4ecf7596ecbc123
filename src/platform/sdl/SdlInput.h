#pragma once
// Turns SDL's mouse, finger, wheel and key events into pointer events in viewport pixels:
// the mouse is finger 0, real fingers are real touches, and the wheel or Ctrl+drag is a
// two-finger pinch around the cursor whose touches end cancelled, so zooming never taps.

#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "platform/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

class SdlInput {
  public:
    struct Handlers {
        std::function<void(const PointerEvent&)> pointer;
        // `repeat`: the key is held and the system repeats it.
        std::function<void(SDL_Keycode, bool repeat)> key;
        std::function<void(std::string_view utf8)> text;
    };

    // The two synthetic fingers of a pinch; negative so they never meet a real finger's id.
    static constexpr std::int64_t PINCH_FINGER_A = -1;
    static constexpr std::int64_t PINCH_FINGER_B = -2;
    // A wheel burst is one pinch that ends this long after its last step.
    static constexpr double WHEEL_PINCH_END_MS = 250;

    explicit SdlInput(Handlers handlers) : handlers_(std::move(handlers)) {}

    void setMapping(const ViewportMapping& mapping) { mapping_ = mapping; }
    // True when the event was input (handled or deliberately dropped).
    bool handle(const SDL_Event& event, double nowMs);
    // Ends a wheel pinch that has gone quiet; called once per frame.
    void update(double nowMs);
    // One wheel step at a point in viewport pixels; positive spreads the fingers.
    void wheelAt(float x, float y, float delta, double nowMs);
    // Cancels every touch in progress (the window lost focus).
    void cancelAll();

    bool pinching() const { return pinch_ != Pinch::None; }

  private:
    enum class Pinch { None, Wheel, Drag };

    void emit(PointerAction action, std::int64_t id, float x, float y);
    void startPinch(Pinch kind, float x, float y);
    void movePinch(float halfDistance);
    void endPinch();
    void mouseButton(const SDL_MouseButtonEvent& e, bool down);
    void mouseMotion(const SDL_MouseMotionEvent& e);
    void finger(const SDL_TouchFingerEvent& e);

    Handlers handlers_;
    ViewportMapping mapping_;

    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;

    Pinch pinch_ = Pinch::None;
    float pinchX_ = 0, pinchY_ = 0, pinchHalf_ = 0, dragStartY_ = 0;
    double lastWheelMs_ = 0;

    struct Finger {
        std::int64_t id;
        float x, y;
    };
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, Finger> fingers_;
    std::set<std::int64_t> fingerIds_;
};

}  // namespace platform::sdl
