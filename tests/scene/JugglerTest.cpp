/*
 * Moves a juggler, or a single clip, forward by chosen time steps and checks what tweens, delayed
 * calls and movie clips have done after each step. No real clock is involved, so the expected
 * values follow from the sum of the steps. The juggler lets go of tweens when they end, which the
 * tests see through contains, but keeps a stopped clip. Callbacks record into local counters and
 * logs, and an exception from one is caught by the juggler and written to stderr. The easing
 * curves are checked first, on their own, as the tweens build on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/Juggler.h"
#include "scene/MovieClip.h"
#include "scene/Quad.h"

namespace scene {
namespace {

// Curve values at ratios 0, 0.5 and 1. The middle may lie outside 0 to 1, as the back and elastic
// curves overshoot.
struct TransitionCase {
    Transition transition;
    float at0, atHalf, at1;
};

TEST(Transitions, ValuesAtStartMiddleAndEnd) {
    // Each out curve mirrors its in curve, so their middles add up to 1: cubic 0.125 + 0.875,
    // bounce 0.234375 + 0.765625. The two-part curves change halves at the middle and so all give
    // 0.5 there.
    const TransitionCase cases[] = {
        {Transition::Linear, 0, 0.5f, 1},
        {Transition::EaseIn, 0, 0.125f, 1},
        {Transition::EaseOut, 0, 0.875f, 1},
        {Transition::EaseInOut, 0, 0.5f, 1},
        {Transition::EaseOutIn, 0, 0.5f, 1},
        {Transition::EaseInBack, 0, -0.0876975f, 1},
        {Transition::EaseOutBack, 0, 1.0876975f, 1},
        {Transition::EaseInOutBack, 0, 0.5f, 1},
        {Transition::EaseOutInBack, 0, 0.5f, 1},
        {Transition::EaseInElastic, 0, -0.015625f, 1},
        {Transition::EaseOutElastic, 0, 1.015625f, 1},
        {Transition::EaseInOutElastic, 0, 0.5f, 1},
        {Transition::EaseOutInElastic, 0, 0.5f, 1},
        {Transition::EaseInBounce, 0, 0.234375f, 1},
        {Transition::EaseOutBounce, 0, 0.765625f, 1},
        {Transition::EaseInOutBounce, 0, 0.5f, 1},
        {Transition::EaseOutInBounce, 0, 0.5f, 1},
    };
    for (const auto& c : cases) {
        const int id = static_cast<int>(c.transition);
        EXPECT_NEAR(applyTransition(c.transition, 0), c.at0, 1e-4f) << id;
        EXPECT_NEAR(applyTransition(c.transition, 0.5f), c.atHalf, 1e-4f) << id;
        EXPECT_NEAR(applyTransition(c.transition, 1), c.at1, 1e-4f) << id;
    }
    // The combined curves run their halves in order: a quarter through easeInOut is easeIn's half.
    EXPECT_NEAR(applyTransition(Transition::EaseInOut, 0.25f), 0.0625f, 1e-5f);
    // Here the first half is easeOut's: 0.875 at its middle, scaled by one half to 0.4375.
    EXPECT_NEAR(applyTransition(Transition::EaseOutIn, 0.25f), 0.4375f, 1e-5f);
}

TEST(Tween, AnimatesPropertiesWithDelayAndCallbacks) {
    Juggler j;
    auto q = Quad::create(10, 10);
    q->setX(10);
    std::vector<std::string> calls;
    auto t = j.tween(q, 1.0f);
    t->moveTo(110, 50).fadeTo(0).setDelay(0.5f);
    t->onStart([&] { calls.push_back("start"); }).onComplete([&] { calls.push_back("complete"); });
    // Still inside the half-second delay, so neither the values nor the start callback may move.
    j.advanceTime(0.25f);
    EXPECT_FLOAT_EQ(q->x(), 10);
    EXPECT_TRUE(calls.empty());
    j.advanceTime(0.75f);  // half way
    // One second has passed in all; less the delay, 0.5 of the tween is done: x = 10 + 0.5 * 100 =
    // 60.
    EXPECT_FLOAT_EQ(q->x(), 60);
    EXPECT_FLOAT_EQ(q->y(), 25);
    EXPECT_FLOAT_EQ(q->alpha(), 0.5f);
    // A step far past the end must stop at the end values, and each callback must have come once.
    j.advanceTime(5.0f);
    EXPECT_FLOAT_EQ(q->x(), 110);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(j.contains(t.get()));
}

TEST(Tween, StartValuesAreTakenWhenTheDelayEnds) {
    Juggler j;
    auto q = Quad::create(1, 1);
    j.tween(q, 1.0f)->animate(Prop::X, 100).setDelay(1);
    q->setX(50);  // changed during the delay
    j.advanceTime(1.5f);
    // The tween is half a second in: 50 + 0.5 * (100 - 50) = 75. A start value read at creation
    // would have given 50.
    EXPECT_FLOAT_EQ(q->x(), 75);
}

TEST(Tween, RepeatsReverseWithRepeatDelay) {
    Juggler j;
    auto q = Quad::create(1, 1);
    int repeats = 0;
    auto t = j.tween(q, 1.0f);
    t->animate(Prop::X, 100).setRepeatCount(3).setReverse(true).setRepeatDelay(0.5f);
    t->onRepeat([&] { ++repeats; });
    // Runs take 1 s with 0.5 s between them. Forward fills 0 to 1 s, backward 1.5 to 2.5 s, and
    // the third run begins at 3 s. The last step ends at 3.25 s, a quarter into that run: 25.
    const std::pair<float, float> steps[] = {{0.5f, 50}, {0.5f, 100}, {0.5f, 100} /* waiting */,
                                             {0.5f, 50}, {0.5f, 0},   {0.75f, 25}};
    for (const auto& [dt, x] : steps) {
        j.advanceTime(dt);
        EXPECT_NEAR(q->x(), x, 1e-3f);
    }
    // Three runs make two repeats, as the first run is not one.
    EXPECT_EQ(repeats, 2);
    j.advanceTime(10);
    // The third run goes forward again, so it ends at 100; an even number of runs would end back
    // at 0.
    EXPECT_NEAR(q->x(), 100, 1e-3f);
    EXPECT_FALSE(j.contains(t.get()));
}

// Each display property starts from its own value and moves it: halfway through a linear tween
// it stands halfway between (a wrong getter would start elsewhere, a wrong setter move another).
TEST(Tween, EachDisplayPropertyMovesItsOwnValue) {
    // Pointers to the getter and setter let one loop cover every row without going through the
    // tween's own property lookup.
    const struct {
        Prop property;
        float (DisplayObject::*value)() const;
        void (DisplayObject::*set)(float);
        // Neighbours have different numbers so that a mix-up shows: X goes from 3 to 7 and is 5
        // half way, Y goes from 4 to 8 and is 6.
        float start, end;
    } cases[] = {
        {Prop::X, &DisplayObject::x, &DisplayObject::setX, 3, 7},
        {Prop::Y, &DisplayObject::y, &DisplayObject::setY, 4, 8},
        {Prop::ScaleX, &DisplayObject::scaleX, &DisplayObject::setScaleX, 3, 2},
        {Prop::ScaleY, &DisplayObject::scaleY, &DisplayObject::setScaleY, 4, 3},
        {Prop::Alpha, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.75f, 0.25f},
        {Prop::Rotation, &DisplayObject::rotation, &DisplayObject::setRotation, 0.5f, 1},
        {Prop::Width, &DisplayObject::width, &DisplayObject::setWidth, 20, 40},
        {Prop::Height, &DisplayObject::height, &DisplayObject::setHeight, 50, 30},
        {Prop::PivotX, &DisplayObject::pivotX, &DisplayObject::setPivotX, 6, 4},
        {Prop::PivotY, &DisplayObject::pivotY, &DisplayObject::setPivotY, 7, 5},
    };
    for (const auto& c : cases) {
        Juggler j;
        auto q = Quad::create(10, 10);
        (*q.*c.set)(c.start);
        j.tween(q, 1.0f)->animate(c.property, c.end);
        j.advanceTime(0.5f);
        EXPECT_NEAR((*q.*c.value)(), (c.start + c.end) / 2, 1e-4f) << static_cast<int>(c.property);
    }
}

TEST(Tween, ZeroLengthTweenStepsOnceOnTheNextFrame) {
    Juggler j;
    auto q = Quad::create(1, 1);
    int completed = 0;
    j.tween(q, 0.0f)->animate(Prop::ScaleX, 3).onComplete([&] { ++completed; });
    // Creating the tween changes nothing yet; even with no duration it waits for the juggler.
    EXPECT_FLOAT_EQ(q->scaleX(), 1);
    j.advanceTime(1.0f / 60);
    EXPECT_FLOAT_EQ(q->scaleX(), 3);
    // A second frame shows that completion is not announced again.
    j.advanceTime(1.0f / 60);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, EndsQuietlyWhenTheTargetIsGone) {
    Juggler j;
    bool completed = false;
    // Kept outside the block so that the tween can still be asked after its target is gone.
    TweenPtr t;
    {
        // The quad must die at the end of this block, so the test also relies on the tween not
        // keeping its target alive.
        auto q = Quad::create(1, 1);
        t = j.tween(q, 1.0f);
        t->fadeTo(0).onComplete([&] { completed = true; });
        j.advanceTime(0.5f);
    }
    // Only 0.6 s of the 1 s have passed, so the tween ends because its target is gone and not
    // because its time is up. That is why onComplete stays silent.
    j.advanceTime(0.1f);
    EXPECT_TRUE(t->isComplete());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(j.contains(t.get()));
}

TEST(Tween, AnimatesAnyFloatThroughAccessors) {
    // A plain struct with no display properties, to show that a tween needs no more than a getter
    // and a setter.
    struct Meter {
        float level = 0;
    };
    Juggler j;
    auto m = std::make_shared<Meter>();
    j.tween(m, 2.0f, Transition::EaseIn)
        ->animate<Meter>([](Meter& x) { return x.level; }, [](Meter& x, float v) { x.level = v; },
                         8);
    j.advanceTime(1.0f);
    // EaseIn at half time is 0.125, and 0.125 of the way from 0 to 8 is 1.
    EXPECT_FLOAT_EQ(m->level, 1);
    auto notDisplay = Tween::create(m, 1.0f);
    // Alpha belongs to display objects, so the wrong target is refused when the tween is set up,
    // before any frame runs.
    EXPECT_THROW(notDisplay->fadeTo(0), std::logic_error);
}

TEST(Juggler, RemoveTweensMatchesTheTarget) {
    Juggler j;
    auto a = Quad::create(1, 1), b = Quad::create(1, 1);
    j.tween(a, 1.0f)->animate(Prop::X, 10);
    j.tween(a, 1.0f)->animate(Prop::Y, 10);
    j.tween(b, 1.0f)->animate(Prop::X, 10);
    EXPECT_TRUE(j.containsTweens(a.get()));
    // Both of a's tweens must go in one call, while b's, of the same length and kind, runs on to
    // 10.
    j.removeTweens(a.get());
    EXPECT_FALSE(j.containsTweens(a.get()));
    j.advanceTime(1.0f);
    EXPECT_FLOAT_EQ(a->x(), 0);
    EXPECT_FLOAT_EQ(b->x(), 10);
}

TEST(Juggler, DelayedCallRunsOnceAndCanBeCancelled) {
    Juggler j;
    int a = 0, b = 0, c = 0;
    j.delayedCall([&] { ++a; }, 1.0f);
    auto cancelled = j.delayedCall([&] { ++b; }, 1.0f);
    auto repeating = j.delayedCall([&] { ++c; }, 0.5f);
    // Zero stands for no limit: the call repeats until it is cancelled.
    repeating->setRepeatCount(0);
    j.advanceTime(0.6f);
    // At 0.6 s the call has not come due yet; the next step would pass its 1 s.
    cancelled->cancel();
    j.advanceTime(0.6f);
    // Now at 1.7 s. The repeating call has fired at 0.5, 1.0 and 1.5 s, the plain one once at 1.0
    // s.
    j.advanceTime(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(j.contains(cancelled.get()));
    repeating->cancel();
    j.advanceTime(5);
    EXPECT_EQ(c, 3);
}

TEST(Juggler, AddingAndRemovingDuringAnAdvanceIsSafe) {
    Juggler j;
    std::vector<std::string> log;
    // Declared ahead because the first callback refers to it. It is filled in before the juggler
    // advances, so the callback finds it set.
    DelayedCallPtr second;
    j.delayedCall(
        [&] {
            log.push_back("first");
            // The removed call is next in the same pass and must be skipped. The one added here
            // waits for the next advance, even with no delay.
            j.remove(second.get());
            j.delayedCall([&] { log.push_back("added"); }, 0);
        },
        0);
    second = j.delayedCall([&] { log.push_back("second"); }, 0);
    j.advanceTime(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    j.advanceTime(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    // Purging in the middle of a pass must also stop the call queued behind it, so the log stays
    // at two entries.
    j.delayedCall([&] { j.purge(); }, 0);
    j.delayedCall([&] { log.push_back("purged"); }, 0);
    j.advanceTime(0.1f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Juggler, AThrowingCallbackDoesNotStopTheOthers) {
    Juggler j;
    bool ran = false;
    // Queued first, so its exception is thrown before the second call has had its turn.
    j.delayedCall([] { throw std::runtime_error("INVALID_CROP_ID"); }, 0);
    j.delayedCall([&] { ran = true; }, 0);
    ::testing::internal::CaptureStderr();
    j.advanceTime(0.1f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ran);
    EXPECT_NE(err.find("error: INVALID_CROP_ID"), std::string::npos);
}

// Textures named f0, f1 and so on, so that a test can tell by name which frame a clip shows.
std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Texture::fromBitmap(platform::Bitmap(8, 8), "f" + std::to_string(i)));
    return out;
}

TEST(MovieClip, ShowsFramesAtItsRateAndCompletesAtTheEnd) {
    auto clip = MovieClip::create(frames(4), 10);
    clip->setLoop(false);
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    // At 10 frames a second each lasts 0.1 s. The steps end at 0.05, 0.1, 0.2, 0.3 and 0.35 s; a
    // frame changes exactly on its boundary, and the last one keeps its full 0.1 s before the clip
    // completes.
    const std::pair<float, std::size_t> steps[] = {
        {0.05f, 0}, {0.05f, 1}, {0.1f, 2}, {0.1f, 3}, {0.05f, 3}};
    for (const auto& [dt, frame] : steps) {
        clip->advanceTime(dt);
        EXPECT_EQ(clip->currentFrame(), frame);
    }
    EXPECT_EQ(completes, 0);
    clip->advanceTime(0.05f);  // the last frame has run out
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(clip->isPlaying());
    // More time after the end neither repeats the event nor leaves the last frame.
    clip->advanceTime(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip->currentFrame(), 3u);
    // Playing a finished clip starts over from frame 0, so 0.1 s later it shows frame 1.
    clip->play();
    clip->advanceTime(0.1f);
    EXPECT_EQ(clip->currentFrame(), 1u);
}

TEST(MovieClip, LoopsAndStops) {
    auto clip = MovieClip::create(frames(3), 12);
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    Juggler j;
    j.add(clip);
    // Three frames at 12 a second fill one loop: the clip is back at frame 0 and has completed
    // once.
    for (int i = 0; i < 3; ++i)
        j.advanceTime(1.0f / 12);
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_EQ(completes, 1);
    j.advanceTime(1.0f / 12);
    EXPECT_EQ(clip->currentFrame(), 1u);
    EXPECT_EQ(clip->texture()->name(), "f1");
    // Stopping goes back to frame 0 and holds it there, though the clip stays in the juggler and
    // still receives time.
    clip->stop();
    j.advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 0u);
    EXPECT_TRUE(j.contains(clip.get()));
}

}  // namespace
}  // namespace scene
