/*
 * Runs whole stage frames against a fake painter and checks which listeners are called, in what
 * order, and that a failing callback harms nobody else. The fixture puts a quad inside a sprite
 * inside a stage. Its SetUp only links them, so the table tests, which replace all three objects
 * for each row, call it again by hand. Touches handed to handlePointer are queued and delivered by
 * the next advanceTime, ahead of the juggler and the enter-frame listeners. Callbacks write into
 * counters or logs, which are compared after the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "FakePainter.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"
#include "scene/TouchEvent.h"

namespace scene {
namespace {

using platform::PointerAction;

// gtest builds a new fixture for each test. The shared pointers keep the sprite and the quad alive
// while a test takes them off the stage.
struct FrameFixture : ::testing::Test {
    StagePtr stage = Stage::create(960, 640);
    SpritePtr holder = Sprite::create();
    std::shared_ptr<Quad> object = Quad::create(10, 10);
    int heard = 0;

    void SetUp() override {
        stage->addChild(holder);
        holder->addChild(object);
    }
    // Every listener added here feeds the same counter, so two on one object give 2 for a single
    // frame.
    ListenerId listen(const DisplayObjectPtr& o) {
        return o->addEventListener(Event::ENTER_FRAME, [this](Event&) { ++heard; });
    }
    // The counter is reset first, so the result covers these frames alone and not earlier ones.
    int framesHeard(int frames = 1) {
        heard = 0;
        for (int i = 0; i < frames; ++i)
            stage->advanceTime(1.0f / 60);
        return heard;
    }
};

// One row: a change made once the object is listening, and how many calls the next single frame
// must then give.
struct ListCase {
    const char* what;
    std::function<void(FrameFixture&)> change;
    int heard;
};

TEST_F(FrameFixture, TheEnterFrameListFollowsTheStageAndTheListeners) {
    const ListCase cases[] = {
        {"listening on stage", [](FrameFixture&) {}, 1},
        {"left the stage", [](FrameFixture& f) { f.object->removeFromParent(); }, 0},
        {"its parent left the stage", [](FrameFixture& f) { f.holder->removeFromParent(); }, 0},
        {"its parent left and came back",
         [](FrameFixture& f) {
             // Coming back must count exactly once: 0 would mean the object was not listed again
             // with its parent, 2 that leaving had not taken it off the list.
             f.holder->removeFromParent();
             f.stage->addChild(f.holder);
         },
         1},
        {"moved to another parent on stage", [](FrameFixture& f) { f.stage->addChild(f.object); },
         1},
        {"stopped listening", [](FrameFixture& f) { f.object->removeEventListeners(); }, 0},
        {"disposed", [](FrameFixture& f) { f.object->dispose(); }, 0},
        {"a second listener on it", [](FrameFixture& f) { f.listen(f.object); }, 2},
    };
    for (const ListCase& c : cases) {
        // Rows detach or even dispose the object, so each one starts from new objects. gtest ran
        // SetUp only before the test body, hence the call by hand.
        stage = Stage::create(960, 640);
        holder = Sprite::create();
        object = Quad::create(10, 10);
        SetUp();
        listen(object);
        c.change(*this);
        EXPECT_EQ(framesHeard(), c.heard) << c.what;
    }
}

// The listener is added while the whole branch is off the stage, so joining has to find listeners
// that already exist deeper in the branch.
TEST_F(FrameFixture, AnObjectListeningOffStageHearsOnceItJoins) {
    holder->removeFromParent();
    listen(object);
    EXPECT_EQ(framesHeard(), 0);
    stage->addChild(holder);
    EXPECT_EQ(framesHeard(3), 3);
}

TEST_F(FrameFixture, ChangesDuringTheFrameTakeEffectAtOnceForLeaversAndNextFrameForJoiners) {
    auto later = Quad::create(1, 1), joiner = Quad::create(1, 1);
    stage->addChild(later);
    std::vector<std::string> log;
    // Frame 1 logs "object", takes out the later quad before its turn and adds the joiner, which
    // has to wait. Frame 2 logs "object", then "joiner".
    object->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("object");
        // True in the first frame only, so the swap happens once.
        if (later->parent()) {
            later->removeFromParent();
            stage->addChild(joiner);
        }
    });
    later->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("later"); });
    joiner->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("joiner"); });
    framesHeard(2);
    EXPECT_EQ(log, (std::vector<std::string>{"object", "object", "joiner"}));
}

TEST_F(FrameFixture, AnObjectOutlivingItsStageJoinsTheNextOne) {
    listen(object);
    object->removeFromParent();
    holder->addChild(object);
    // The holder is still a child when its stage is destroyed. It must then be free to join
    // another stage and bring the listening object along.
    stage.reset();  // the holder and the object outlive it
    stage = Stage::create(960, 640);
    stage->addChild(holder);
    EXPECT_EQ(framesHeard(), 1);
}

// A throw in any one callback ends that callback only: the others of the frame run and the
// frame still paints.
TEST_F(FrameFixture, EachCallbackIsGuardedOnItsOwn) {
    // The text is both thrown and searched for in stderr, so the two uses in a row have to match
    // exactly.
    struct Case {
        const char* what;
        std::function<void(FrameFixture&)> installThrower;
    };
    const auto boom = [](const char* what) { throw std::runtime_error(what); };
    const Case cases[] = {
        {"touch handler",
         [boom](FrameFixture& f) {
             f.object->addEventListener(Event::TOUCH, [boom](Event&) { boom("touch handler"); });
         }},
        {"delayed call",
         [boom](FrameFixture& f) {
             f.stage->juggler().delayedCall([boom] { boom("delayed call"); }, 0);
         }},
        {"tween start",
         [boom](FrameFixture& f) {
             // At 0.01 s the tween starts, updates and completes within the single 0.5 s frame
             // below, so each of its callbacks gets its chance to throw.
             f.stage->juggler().tween(f.holder, 0.01f)->onStart([boom] { boom("tween start"); });
         }},
        {"tween update",
         [boom](FrameFixture& f) {
             f.stage->juggler().tween(f.holder, 0.01f)->onUpdate([boom] { boom("tween update"); });
         }},
        {"tween complete",
         [boom](FrameFixture& f) {
             f.stage->juggler().tween(f.holder, 0.01f)->onComplete([boom] {
                 boom("tween complete");
             });
         }},
        {"enter-frame listener",
         [boom](FrameFixture& f) {
             f.holder->addEventListener(Event::ENTER_FRAME,
                                        [boom](Event&) { boom("enter-frame listener"); });
         }},
    };
    for (const Case& c : cases) {
        stage = Stage::create(960, 640);
        holder = Sprite::create();
        object = Quad::create(10, 10);
        SetUp();
        // The thrower goes in before the recorders. In the touch row both listen on the same
        // object, so guarding the dispatch as a whole would not be enough: each listener needs its
        // own guard.
        c.installThrower(*this);
        std::vector<std::string> ran;
        object->addEventListener(Event::TOUCH, [&](Event&) { ran.push_back("touch"); });
        stage->juggler().delayedCall([&] { ran.push_back("delayed"); }, 0);
        stage->juggler().tween(object, 0.01f)->moveTo(5, 5).onComplete([&] {
            ran.push_back("tween");
        });
        object->addEventListener(Event::ENTER_FRAME, [&](Event&) { ran.push_back("enter"); });
        // (2, 2) is inside the 10 by 10 quad while it stands at the origin. Were the juggler to
        // run before the touches, the quad would already be at (5, 5) and the point would miss it.
        stage->handlePointer({PointerAction::Down, 1, 2, 2});
        ::testing::internal::CaptureStderr();
        stage->advanceTime(0.5f);
        scene::testing::FakePainter painter(960, 640);
        stage->render(painter);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("error: ") + c.what), std::string::npos) << c.what << err;
        EXPECT_EQ(ran, (std::vector<std::string>{"touch", "delayed", "tween", "enter"})) << c.what;
        EXPECT_FLOAT_EQ(object->x(), 5) << c.what;
        // The quad is the only thing to paint, so one call proves that the frame was still drawn
        // after the throw.
        EXPECT_EQ(painter.calls.size(), 1u) << c.what;
    }
}

// A hit test of the game's own that throws leaves its touch without a target; the other
// touches of the frame go on.
class BrokenHitTest : public Quad {
  public:
    BrokenHitTest() : Quad(10, 10) {}
    DisplayObject* hitTest(Point) override { throw std::runtime_error("hit test"); }
};

TEST_F(FrameFixture, AThrowingHitTestSparesTheOtherTouches) {
    auto broken = std::make_shared<BrokenHitTest>();
    broken->setPosition(100, 100);
    stage->addChildAt(broken, 0);  // below: the other touch finds its target first
    int began = 0;
    object->addEventListener<TouchEvent>(Event::TOUCH, [&](TouchEvent& e) {
        // Adding the number of touches, not 1 per event, would also reveal a touch listed twice.
        began += static_cast<int>(e.getTouches(object.get(), TouchPhase::Began).size());
    });
    // Pointer 1 finds nothing above the broken quad at (100, 100) and runs into its throw. Pointer
    // 2 lands on the fixture's quad at the origin.
    stage->handlePointer({PointerAction::Down, 1, 105, 105});
    stage->handlePointer({PointerAction::Down, 2, 5, 5});
    ::testing::internal::CaptureStderr();
    stage->advanceTime(1.0f / 60);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("error: hit test"), std::string::npos);
    EXPECT_EQ(began, 1);
}

}  // namespace
}  // namespace scene
