/*
 * Feeds pointer changes to a Stage, advances it frame by frame and checks which display objects
 * hear which touches. handlePointer only queues a change; the next advanceTime hit-tests new
 * touches and dispatches the events, so an expectation about a touch must follow a frame. The
 * fixture's two quads log what they hear, and further listeners pick out tap counts, previous
 * positions or whole events. The button tests drive the same path up to the triggered event, and
 * the last tests check that running touches own nothing and that frame events follow the juggler.
 */
#include <gtest/gtest.h>

#include "scene/Button.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"

namespace scene {
namespace {

using platform::PointerAction;

// One row for each touch on the listening object in each event. `local` is in that object's own
// space, while `touchCount` counts all touches of the event, including those on other objects.
struct Recorded {
    std::int64_t id;
    TouchPhase phase;
    Point local;
    std::size_t touchCount;
};

// A stage twice the virtual size (device pixels = 2 × stage units) with two quads.
struct TouchFixture : ::testing::Test {
    StagePtr stage = Stage::create(1920, 1280);
    std::shared_ptr<Quad> left = Quad::create(100, 100), right = Quad::create(100, 100);
    std::vector<Recorded> leftLog, rightLog;

    void SetUp() override {
        // Left covers x 0 to 100 and right 200 to 300, both y 0 to 100. So x 250 is over right,
        // and a point such as (500, 500) is over neither.
        left->setPosition(0, 0);
        right->setPosition(200, 0);
        stage->addChild(left);
        stage->addChild(right);
        record(left, leftLog);
        record(right, rightLog);
    }
    // The listener refers to `log`, so the log must outlive the last frame. It holds the object by
    // raw pointer because a shared one would make the object own itself through its own listener.
    void record(const DisplayObjectPtr& o, std::vector<Recorded>& log) {
        DisplayObject* self = o.get();
        o->addEventListener<TouchEvent>(Event::TOUCH, [&log, self](TouchEvent& e) {
            for (const Touch* t : e.getTouches(self))
                log.push_back({t->id, t->phase, t->getLocation(self), e.touches().size()});
        });
    }
    // Stage units; the stage receives device pixels. Queued until the next frame.
    void pointer(PointerAction a, std::int64_t id, float x, float y) {
        stage->handlePointer({a, id, x * 2, y * 2});
    }
    void frame(float seconds = 1.0f / 60) { stage->advanceTime(seconds); }
    // One pointer change in a frame of its own.
    void step(PointerAction a, std::int64_t id, float x, float y) {
        pointer(a, id, x, y);
        frame();
    }
};

TEST_F(TouchFixture, TargetIsKeptForTheTouchsLife) {
    step(PointerAction::Down, 1, 50, 50);
    step(PointerAction::Move, 1, 250, 40);  // over `right` now
    step(PointerAction::Up, 1, 260, 30);
    ASSERT_EQ(leftLog.size(), 3u);
    EXPECT_EQ(leftLog[0].phase, TouchPhase::Began);
    EXPECT_EQ(leftLog[1].phase, TouchPhase::Moved);
    EXPECT_EQ(leftLog[2].phase, TouchPhase::Ended);
    // Left sits at the stage's origin, so its local x equals the stage x, even far beyond its
    // width of 100.
    EXPECT_FLOAT_EQ(leftLog[2].local.x, 260);  // in left's space
    EXPECT_TRUE(rightLog.empty());
    // A finished touch is gone from the list once the frame that delivered its end is over.
    EXPECT_TRUE(stage->currentTouches().empty());
}

TEST_F(TouchFixture, TwoTouchesEachKeepTheirTargetAndSeeTheOtherAsStationary) {
    step(PointerAction::Down, 1, 10, 10);
    step(PointerAction::Down, 2, 210, 10);
    step(PointerAction::Move, 2, 220, 20);
    // Right joins in the second frame and so has two rows, Began and Moved. Left has one row for
    // each of the three frames.
    ASSERT_EQ(rightLog.size(), 2u);
    EXPECT_EQ(rightLog[1].phase, TouchPhase::Moved);
    EXPECT_EQ(rightLog[1].touchCount, 2u);
    // The left object hears each event too, its touch stationary.
    ASSERT_EQ(leftLog.size(), 3u);
    EXPECT_EQ(leftLog[2].id, 1);
    EXPECT_EQ(leftLog[2].phase, TouchPhase::Stationary);
}

TEST_F(TouchFixture, PreviousLocationFollowsTheMoves) {
    std::vector<Point> previous;
    left->addEventListener<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        if (const Touch* t = e.getTouch(left.get(), TouchPhase::Moved))
            previous.push_back(t->getPreviousLocation(nullptr));
    });
    step(PointerAction::Down, 1, 10, 10);
    step(PointerAction::Move, 1, 20, 15);
    step(PointerAction::Move, 1, 30, 18);
    ASSERT_EQ(previous.size(), 2u);
    // Each move has a frame of its own, so the previous location is that of the frame before: 10
    // for the move to 20, then (20, 15) for the move to (30, 18).
    EXPECT_FLOAT_EQ(previous[0].x, 10);
    EXPECT_FLOAT_EQ(previous[1].x, 20);
    EXPECT_FLOAT_EQ(previous[1].y, 15);
}

TEST_F(TouchFixture, CancelledTouchArrivesCancelledAndIsNoTap) {
    // Starts as true, so the false expected at the end can only have been written by the listener.
    // The cancelled touch is still listed for left in that event, yet no longer counts as
    // interacting.
    bool interacting = true;
    left->addEventListener<TouchEvent>(
        Event::TOUCH, [&](TouchEvent& e) { interacting = e.interactsWith(left.get()); });
    step(PointerAction::Down, 7, 10, 10);
    EXPECT_TRUE(interacting);
    step(PointerAction::Cancel, 7, 10, 10);
    ASSERT_EQ(leftLog.size(), 2u);
    EXPECT_EQ(leftLog[1].phase, TouchPhase::Cancelled);
    EXPECT_FALSE(interacting);
    EXPECT_TRUE(stage->currentTouches().empty());
}

TEST_F(TouchFixture, ASecondDownWithoutAnUpCancelsTheFirstTouch) {
    // Both presses use id 1 and no Up comes between them, so the second can't be a second finger.
    step(PointerAction::Down, 1, 10, 10);
    step(PointerAction::Down, 1, 210, 10);
    ASSERT_EQ(leftLog.size(), 2u);
    EXPECT_EQ(leftLog[1].phase, TouchPhase::Cancelled);
    ASSERT_EQ(rightLog.size(), 1u);
    EXPECT_EQ(rightLog[0].phase, TouchPhase::Began);
    // A count of one shows that the cancelled touch is not in the event that starts the new one:
    // the frame dispatches two separate events.
    EXPECT_EQ(rightLog[0].touchCount, 1u);
}

TEST_F(TouchFixture, MovesWithoutAPressAreNoTouch) {
    // The point is over left, so a touch made from either change would show up in its log.
    pointer(PointerAction::Move, 1, 10, 10);
    pointer(PointerAction::Up, 1, 10, 10);
    frame();
    EXPECT_TRUE(leftLog.empty());
}

TEST_F(TouchFixture, HiddenAndUntouchableSubtreesAreSkippedButAlphaZeroIsHit) {
    auto cover = Sprite::create();
    auto coverQuad = Quad::create(100, 100);
    // The flags are set on the container while the hit is expected on its child, which shows that
    // a whole subtree is skipped or kept.
    cover->addChild(coverQuad);
    stage->addChild(cover);  // above `left`
    struct Case {
        const char* what;
        bool visible, touchable;
        float alpha;
        DisplayObject* expected;
    } cases[] = {
        {"plain", true, true, 1, coverQuad.get()},
        {"alpha zero", true, true, 0, coverQuad.get()},
        {"hidden", false, true, 1, left.get()},
        {"untouchable", true, false, 1, left.get()},
    };
    for (const Case& c : cases) {
        // All three properties are set for each case, so nothing carries over from the case
        // before.
        cover->setVisible(c.visible);
        cover->setTouchable(c.touchable);
        cover->setAlpha(c.alpha);
        EXPECT_EQ(stage->hitTest({50, 50}), c.expected) << c.what;
    }
}

TEST_F(TouchFixture, ATouchOnNothingGoesToTheStage) {
    std::vector<Recorded> stageLog;
    record(stage, stageLog);
    step(PointerAction::Down, 1, 500, 500);
    ASSERT_EQ(stageLog.size(), 1u);
    step(PointerAction::Down, 2, 10, 10);  // bubbles from left to the stage as well
    // The first event adds one row. The second carries touch 1, stationary on the stage, and touch
    // 2, which began on left below it, and adds two: 1 + 2 = 3.
    EXPECT_EQ(stageLog.size(), 3u);        // both touches are the stage's
}

TEST_F(TouchFixture, QuickSecondTapCountsTwo) {
    std::vector<int> taps;
    left->addEventListener<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        if (const Touch* t = e.getTouch(left.get(), TouchPhase::Ended))
            taps.push_back(t->tapCount);
    });
    // Each tap is down and up within one frame; the frames are 0.1 s and then 1 s apart.
    for (float sinceLast : {0.0f, 0.1f, 1.0f}) {
        // The second tap lands 2 units beside the first and 0.1 s after it, and still counts as
        // its double. The third is at the same place as the second but a full second later, so
        // counting restarts at 1.
        const float x = sinceLast > 0 ? 12.0f : 10.0f;
        pointer(PointerAction::Down, 1, x, 10);
        pointer(PointerAction::Up, 1, x, 10);
        frame(sinceLast);
    }
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 1}));
}

TEST_F(TouchFixture, HandlerConsumingATouchHidesItFromTheParent) {
    auto world = Sprite::create();
    auto building = Quad::create(50, 50);
    building->setPosition(400, 400);
    world->addChild(building);
    stage->addChild(world);
    int worldHeard = 0;
    // The listener sits on the touch's target, where the event arrives first. Stopping it there
    // ends the bubbling before it gets to the parent.
    building->addEventListener(Event::TOUCH, [](Event& e) { e.stopPropagation(); });
    world->addEventListener(Event::TOUCH, [&](Event&) { ++worldHeard; });
    step(PointerAction::Down, 1, 410, 410);
    EXPECT_EQ(worldHeard, 0);
}

// What `left` hears of one finger, event by event.
struct Heard {
    int frame;
    TouchPhase phase;
    float x, previousX;
    // Lets whole vectors be compared with EXPECT_EQ. Exact float comparison works because the
    // cases use small whole numbers, which the scale of two leaves exact.
    bool operator==(const Heard&) const = default;
};

// Found by GoogleTest when an expectation fails, so that the rows are printed readably instead of
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{frame " << h.frame << ", phase " << static_cast<int>(h.phase) << ", x " << h.x
               << " from " << h.previousX << "}";
}

// The id is fixed at 1 and y at 50 when these are queued, so only x varies.
struct QueuedPointer {
    PointerAction action;
    float x;
};

// Each inner list of `frames` is queued and then followed by one frame. `heard` numbers those
// frames from 0, and one frame may give several rows.
struct FrameCase {
    const char* what;
    std::vector<std::vector<QueuedPointer>> frames;  // the pointer changes queued before each
    std::vector<Heard> heard;
};

TEST_F(TouchFixture, PointerChangesAreDispatchedOncePerFrame) {
    using enum PointerAction;
    using enum TouchPhase;
    // Moves merge only between changes of phase. Down 10, Move 20, Move 30, Up 30 in one frame
    // gives Began at 10, one Moved from 10 to 30 and Ended at 30. A new touch starts with its
    // previous location equal to its own, and a cancelled one stays where it last was.
    const FrameCase cases[] = {
        {"nothing happens before the frame", {{{Down, 10}}}, {{0, Began, 10, 10}}},
        {"moves in one frame merge, the previous location is the last frame's",
         {{{Down, 10}}, {{Move, 20}, {Move, 30}, {Move, 35}}, {{Move, 40}}},
         {{0, Began, 10, 10}, {1, Moved, 35, 10}, {2, Moved, 40, 35}}},
        {"begin and end within one frame give both, in order",
         {{{Down, 10}, {Up, 10}}},
         {{0, Began, 10, 10}, {0, Ended, 10, 10}}},
        {"begin, move and end within one frame",
         {{{Down, 10}, {Move, 20}, {Move, 30}, {Up, 30}}},
         {{0, Began, 10, 10}, {0, Moved, 30, 10}, {0, Ended, 30, 30}}},
        {"a lost up cancels the old touch before the new one begins",
         {{{Down, 10}}, {{Down, 20}, {Up, 20}}},
         {{0, Began, 10, 10}, {1, Cancelled, 10, 10}, {1, Began, 20, 20}, {1, Ended, 20, 20}}},
        {"a hovering mouse is no touch", {{{Move, 10}, {Up, 10}}, {{Move, 20}}}, {}},
    };
    for (const FrameCase& c : cases) {
        stage = Stage::create(1920, 1280);  // a fresh stage for each case
        left = Quad::create(100, 100);
        right = Quad::create(100, 100);
        // GoogleTest has run this once, for the objects just replaced, so the new ones must be
        // placed and attached by hand.
        SetUp();
        std::vector<Heard> heard;
        int frameNumber = 0;
        // Captures variables of this pass of the loop. That holds because this stage gets no
        // further frame after the pass ends.
        left->addEventListener<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
            for (const Touch* t : e.getTouches(left.get()))
                heard.push_back({frameNumber, t->phase, t->globalX, t->previousGlobalX});
        });
        for (const auto& queued : c.frames) {
            for (const QueuedPointer& p : queued)
                pointer(p.action, 1, p.x, 50);
            // Checked before the first frame only: queuing by itself must not have called a
            // listener.
            if (frameNumber == 0) {
                EXPECT_TRUE(heard.empty()) << c.what;
            }
            frame();
            ++frameNumber;
        }
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(TouchFixture, SubUnitStepsOfAFastMouseAddUpToADrag) {
    std::vector<float> steps;
    left->addEventListener<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        if (const Touch* t = e.getTouch(left.get(), TouchPhase::Moved))
            steps.push_back(t->getLocation(nullptr).x - t->getPreviousLocation(nullptr).x);
    });
    step(PointerAction::Down, 1, 10, 10);
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        // Forty moves of 0.1 add up to 4 units a frame: 10 to 14, 14 to 18, 18 to 22. Dropping
        // moves shorter than one unit would lose the whole drag.
        for (int i = 1; i <= 40; ++i)
            pointer(PointerAction::Move, 1, 10 + frameNumber * 4 + i * 0.1f, 10);
        frame();
    }
    // One merged Moved event for each frame, not one for each of the 120 moves. The tolerance
    // below covers float rounding.
    ASSERT_EQ(steps.size(), 3u);
    for (float s : steps)
        EXPECT_NEAR(s, 4.0f, 1e-3f);
}

TEST_F(TouchFixture, TouchesThatChangeTogetherArriveAsOneEvent) {
    std::vector<std::vector<std::pair<std::int64_t, TouchPhase>>> events;
    stage->addEventListener<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        // One inner list per event, so the result shows how touches are grouped as well as what
        // they did.
        auto& seen = events.emplace_back();
        for (const Touch& t : e.touches())
            seen.emplace_back(t.id, t.phase);
    });
    pointer(PointerAction::Down, 1, 10, 10);
    pointer(PointerAction::Down, 2, 210, 10);
    frame();
    // Touch 2 moves first and twice, yet the event lists touch 1 first and each touch once.
    pointer(PointerAction::Move, 2, 220, 10);
    pointer(PointerAction::Move, 1, 20, 10);
    pointer(PointerAction::Move, 2, 230, 10);
    frame();
    pointer(PointerAction::Move, 2, 240, 10);
    frame();
    frame();  // nothing changed: no event
    using enum TouchPhase;
    const std::vector<std::vector<std::pair<std::int64_t, TouchPhase>>> expected = {
        {{1, Began}, {2, Began}}, {{1, Moved}, {2, Moved}}, {{1, Stationary}, {2, Moved}}};
    EXPECT_EQ(events, expected);
}

TEST_F(TouchFixture, TheTargetIsHitTestedWhenTheTouchBegins) {
    pointer(PointerAction::Down, 1, 50, 50);
    // Left now covers x 500 to 600, so nothing but the stage is under (50, 50) when the queued
    // press is handled.
    left->setX(500);  // the tree as the frame finds it decides
    frame();
    EXPECT_TRUE(leftLog.empty());
    ASSERT_EQ(stage->currentTouches().size(), 1u);
    EXPECT_EQ(stage->currentTouches()[0].target, stage);
}

// `triggered` is the exact number of trigger events expected over all the steps.
struct ButtonCase {
    const char* what;
    std::vector<std::pair<PointerAction, Point>> steps;
    int triggered;
};

TEST(ButtonTouch, TriggersOncePerPressReleasedOverIt) {
    const ButtonCase cases[] = {
        {"tap", {{PointerAction::Down, {20, 20}}, {PointerAction::Up, {20, 20}}}, 1},
        {"slide within",
         {{PointerAction::Down, {20, 20}},
          {PointerAction::Move, {60, 30}},
          {PointerAction::Up, {60, 30}}},
         1},
        {"slide away",
         {{PointerAction::Down, {20, 20}},
          {PointerAction::Move, {600, 300}},
          {PointerAction::Up, {600, 300}}},
         0},
        {"cancelled", {{PointerAction::Down, {20, 20}}, {PointerAction::Cancel, {20, 20}}}, 0},
        {"began elsewhere", {{PointerAction::Down, {600, 20}}, {PointerAction::Up, {20, 20}}}, 0},
    };
    for (const ButtonCase& c : cases) {
        // At 960 × 640 a device pixel is one stage unit, so the points go to the stage unscaled,
        // unlike in the fixture.
        auto stage = Stage::create(960, 640);
        auto texture = Texture::fromBitmap(platform::Bitmap(80, 40));
        auto button = Button::create(texture, u"OK");
        stage->addChild(button);
        int triggered = 0;
        stage->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });  // bubbles
        bool wasDown = false;
        // One frame for each step, so that the pressed state can be sampled between press and
        // release.
        for (const auto& [action, p] : c.steps) {
            stage->handlePointer({action, 1, p.x, p.y});
            stage->advanceTime(1.0f / 60);
            wasDown = wasDown || button->isDown();
        }
        EXPECT_EQ(triggered, c.triggered) << c.what;
        EXPECT_FALSE(button->isDown()) << c.what;
        // The button is 80 wide, so a press at x 20 must have shown it down at some point, and one
        // at 600 never.
        EXPECT_EQ(wasDown, c.steps[0].second.x < 80) << c.what;
    }
}

TEST(ButtonTouch, DisabledButtonDoesNotTriggerAndAnIconOnItDoesNotSwallowThePress) {
    auto stage = Stage::create(960, 640);
    auto button = Button::create(Texture::fromBitmap(platform::Bitmap(80, 40)));
    auto icon = Quad::create(20, 20);
    icon->setPosition(10, 10);
    button->addChild(icon);
    stage->addChild(button);
    int triggered = 0;
    button->addEventListener(Event::TRIGGERED, [&](Event&) { ++triggered; });
    // The point lies on the icon, which covers 10 to 30, but the hit is the button itself, so
    // children don't become touch targets.
    EXPECT_EQ(stage->hitTest({15, 15}), button.get());
    // Press and release share one frame. The button still triggers, since both phases are
    // dispatched.
    auto tap = [&] {
        stage->handlePointer({PointerAction::Down, 1, 15, 15});
        stage->handlePointer({PointerAction::Up, 1, 15, 15});
        stage->advanceTime(1.0f / 60);
    };
    tap();
    button->setEnabled(false);
    tap();
    // The one trigger is from the first tap; the tap after disabling adds none.
    EXPECT_EQ(triggered, 1);
}

}  // namespace
}  // namespace scene

namespace scene {
namespace {

TEST(StageLife, ATouchInProgressKeepsNothingAlive) {
    std::weak_ptr<Stage> weakStage;
    std::weak_ptr<Quad> weakQuad;
    {
        auto stage = Stage::create(960, 640);
        auto q = Quad::create(10, 10);
        stage->addChild(q);
        stage->handlePointer({platform::PointerAction::Down, 1, 500, 500});  // on the stage
        stage->handlePointer({platform::PointerAction::Down, 2, 5, 5});      // on the quad
        // Handles the queued presses, so that both touches have begun and have targets before the
        // owners go away.
        stage->advanceTime(0);
        weakStage = stage;
        weakQuad = q;
    }
    // Would fail if the stage's list of touches held a strong reference back to the stage, since
    // that cycle would never be freed.
    EXPECT_TRUE(weakStage.expired());
    EXPECT_TRUE(weakQuad.expired());
}

TEST(StageLife, EnterFrameReachesObjectsOnStageAfterTheJuggler) {
    auto stage = Stage::create(960, 640);
    auto on = Sprite::create(), off = Sprite::create();
    auto deep = Quad::create(1, 1);
    on->addChild(deep);
    stage->addChild(on);
    std::vector<std::string> log;
    // A delay of 0 makes the call due in the very next advance.
    stage->juggler().delayedCall([&] { log.push_back("juggler"); }, 0);
    deep->addEventListener<EnterFrameEvent>(Event::ENTER_FRAME, [&](EnterFrameEvent& e) {
        log.push_back("deep " + std::to_string(e.passedTime()));
        // The exception must end neither the frame nor the dispatch: its text goes to stderr and
        // the listener on `on` still runs.
        throw std::runtime_error("boom");
    });
    on->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("on"); });
    // This sprite is never added to the stage, so it must stay out of the log.
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("off"); });
    ::testing::internal::CaptureStderr();
    stage->advanceTime(0.5f);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("error: boom"), std::string::npos);
    // In the order they began to listen.
    EXPECT_EQ(log, (std::vector<std::string>{"juggler", "deep 0.500000", "on"}));
}

}  // namespace
}  // namespace scene
