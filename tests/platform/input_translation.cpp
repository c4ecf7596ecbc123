// SDL events, pushed through SDL's own queue, become pointer events exactly once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/SdlInput.h"

using platform::PointerAction;
using platform::PointerEvent;
using platform::sdl::SdlInput;

namespace {

// Feeds hand-made SDL events through the real queue into SdlInput and collects the pointer events
// that come out in events_. Tests push, then pump, then compare.
class InputTranslation : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue and the modifier state belong to the whole process, so leftovers from an
        // earlier test would otherwise show up in this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_SetModState(KMOD_NONE);
        // A 800x400 window on a doubled drawable, with bars of 160 pixels left and right.
        input_.setMapping({800, 400, 1600, 800, {160, 0, 1280, 800}});
    }
    void TearDown() override {
        SDL_SetModState(KMOD_NONE);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The time is passed in rather than read from a clock, so tests can step through the pinch
    // timeout exactly.
    void pump(double nowMs = 0) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input_.handle(e, nowMs);
    }

    // `which` set to SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    static SDL_Event button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x, e.button.y = y;
        return e;
    }
    static SDL_Event motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x, e.motion.y = y;
        return e;
    }
    // Positions are fractions of the window from 0 to 1, not pixels. A touch id of
    // SDL_MOUSE_TOUCHID marks a finger that SDL made from the mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event wheel(float delta, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        // Both the whole and the precise delta are filled in, so whole steps read the same from
        // either field.
        e.wheel.y = static_cast<Sint32>(delta);
        e.wheel.preciseY = delta;
        e.wheel.mouseX = x, e.wheel.mouseY = y;
        return e;
    }

    std::vector<PointerEvent> events_;
    // The callback writes into events_, which is declared first and therefore outlives input_.
    SdlInput input_{{[this](const PointerEvent& e) { events_.push_back(e); }, {}, {}}};
};

void expectEvent(const PointerEvent& e, PointerAction action, std::int64_t id, float x, float y) {
    EXPECT_EQ(e.action, action);
    EXPECT_EQ(e.id, id);
    EXPECT_FLOAT_EQ(e.x, x);
    EXPECT_FLOAT_EQ(e.y, y);
}

// Finger and mouse copy describe the same point: 0.5 * 1600 - 160 and 400 * 2 - 160 both give 640.
// Counting both would yield six events instead of three. SDL's finger 3 is reported as id 1,
// because 0 belongs to the mouse.
TEST_F(InputTranslation, TouchAndTheMouseEventsCopiedFromItCountOnce) {
    push(finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    push(button(SDL_MOUSEBUTTONDOWN, 400, 100, SDL_TOUCH_MOUSEID));
    push(finger(SDL_FINGERMOTION, 3, 0.75f, 0.25f));
    push(motion(600, 100, SDL_TOUCH_MOUSEID));
    push(finger(SDL_FINGERUP, 3, 0.75f, 0.25f));
    push(button(SDL_MOUSEBUTTONUP, 600, 100, SDL_TOUCH_MOUSEID));
    pump();
    ASSERT_EQ(events_.size(), 3u);
    expectEvent(events_[0], PointerAction::Down, 1, 640, 200);
    expectEvent(events_[1], PointerAction::Move, 1, 1040, 200);
    expectEvent(events_[2], PointerAction::Up, 1, 1040, 200);
}

TEST_F(InputTranslation, MouseIsFingerZeroAndItsTouchCopiesAreDropped) {
    push(button(SDL_MOUSEBUTTONDOWN, 100, 50));
    push(finger(SDL_FINGERDOWN, 0, 0.125f, 0.125f, SDL_MOUSE_TOUCHID));
    push(motion(110, 50));
    push(motion(110, 50));  // no movement, no event
    // The release is lower than the last motion, and its own position counts: y is 60 * 2 = 120 in
    // the Up event, with no Move in between.
    push(button(SDL_MOUSEBUTTONUP, 110, 60));
    push(finger(SDL_FINGERUP, 0, 0.1375f, 0.15f, SDL_MOUSE_TOUCHID));
    push(motion(300, 300));  // hovering is not a touch
    pump();
    ASSERT_EQ(events_.size(), 3u);
    expectEvent(events_[0], PointerAction::Down, 0, 40, 100);
    expectEvent(events_[1], PointerAction::Move, 0, 60, 100);
    expectEvent(events_[2], PointerAction::Up, 0, 60, 120);
}

// Finger 40 takes id 1 and 41 takes id 2. Lifting 40 frees 1, which 42 then gets while 41 still
// holds 2. The count of four also shows that the unknown finger 99 produced nothing.
TEST_F(InputTranslation, FingersGetDistinctIdsAndFreedIdsReturn) {
    push(finger(SDL_FINGERDOWN, 40, 0.1f, 0.1f));
    push(finger(SDL_FINGERDOWN, 41, 0.2f, 0.1f));
    push(finger(SDL_FINGERUP, 40, 0.1f, 0.1f));
    push(finger(SDL_FINGERDOWN, 42, 0.3f, 0.1f));
    push(finger(SDL_FINGERMOTION, 99, 0.3f, 0.1f));  // never went down
    pump();
    ASSERT_EQ(events_.size(), 4u);
    EXPECT_EQ(events_[0].id, 1);
    EXPECT_EQ(events_[1].id, 2);
    EXPECT_EQ(events_[2].id, 1);
    EXPECT_EQ(events_[3].id, 1) << "the freed id is taken again";
}

TEST_F(InputTranslation, WheelBurstIsOnePinchAroundTheCursorEndingCancelled) {
    push(wheel(1, 400, 200));
    push(wheel(2, 400, 200));
    pump(1000);
    input_.update(1000 + SdlInput::WHEEL_PINCH_END_MS / 2);
    EXPECT_TRUE(input_.pinching()) << "a burst stays one pinch";
    // The pinch is over once the full interval since the last wheel step has passed, counting the
    // exact boundary.
    input_.update(1000 + SdlInput::WHEEL_PINCH_END_MS);
    EXPECT_FALSE(input_.pinching());

    ASSERT_EQ(events_.size(), 8u);  // two downs, two moves each step, two cancels
    float lastSpread = 0;
    for (const PointerEvent& e : events_) {
        EXPECT_TRUE(e.id == SdlInput::PINCH_FINGER_A || e.id == SdlInput::PINCH_FINGER_B);
        EXPECT_FLOAT_EQ(e.y, 400);
    }
    // Events come in pairs, left finger first, so i and i + 1 are the two fingers at one moment.
    // The cancels are included and must not snap the fingers back together.
    for (std::size_t i = 0; i < events_.size(); i += 2) {
        EXPECT_FLOAT_EQ((events_[i].x + events_[i + 1].x) / 2, 640) << "centred on the cursor";
        const float spread = events_[i + 1].x - events_[i].x;
        EXPECT_GE(spread, lastSpread) << "scrolling up spreads the fingers";
        lastSpread = spread;
    }
    EXPECT_EQ(events_[6].action, PointerAction::Cancel);
    EXPECT_EQ(events_[7].action, PointerAction::Cancel);
}

// Press, motion and release each yield one pair of finger events, six in all. Moving from y 200 up
// to 150 must widen the gap between the fingers.
TEST_F(InputTranslation, CtrlDragPinchesAndNeverTouchesWithTheMouse) {
    SDL_SetModState(KMOD_LCTRL);
    push(button(SDL_MOUSEBUTTONDOWN, 400, 200));
    push(motion(400, 150));
    push(button(SDL_MOUSEBUTTONUP, 400, 150));
    pump();
    ASSERT_EQ(events_.size(), 6u);
    for (const PointerEvent& e : events_)
        EXPECT_NE(e.id, 0) << "the mouse finger stays out";
    EXPECT_GT(events_[3].x - events_[2].x, events_[1].x - events_[0].x) << "dragging up spreads";
    EXPECT_EQ(events_[4].action, PointerAction::Cancel);
    EXPECT_EQ(events_[5].action, PointerAction::Cancel);
}

TEST_F(InputTranslation, LosingFocusCancelsWhatIsHeld) {
    push(button(SDL_MOUSEBUTTONDOWN, 100, 50));
    push(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    pump();
    events_.clear();
    input_.cancelAll();
    ASSERT_EQ(events_.size(), 2u);
    for (const PointerEvent& e : events_)
        EXPECT_EQ(e.action, PointerAction::Cancel);
    // These releases arrive after the hold was already cancelled. Passing them on would end the
    // same touch twice.
    push(button(SDL_MOUSEBUTTONUP, 100, 50));
    push(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    pump();
    EXPECT_EQ(events_.size(), 2u) << "no ends after the cancel";
}

}  // namespace
