#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BuildMenuFixture.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/BuildMenuCarousel.h"

namespace farm {
namespace {

// A props carousel at full scale on top of the stage, recording what it shows and sells.
class BuildMenuCarouselTest : public test::BuildMenuFixture {
  protected:
    static constexpr float TOP = 100;

    void SetUp() override {
        enterWithMenu();
        progress(20, 1000000);
        GameStateHolder::addWorkerHouse(5);
        makeCarousel();
    }

    void makeCarousel() {
        if (carousel)
            carousel->removeFromParent();
        shown = -1;
        bought.clear();
        carousel = BuildMenuCarousel::create(1, 1.0,
                                             {[this](std::int32_t id) { shown = id; },
                                              [this](std::int32_t id) { bought.push_back(id); }});
        carousel->setY(TOP);
        stage->addChild(carousel);
        settle();
    }

    // Icon k sits at p on the stage once the strip is moved there.
    void placeIconAt(std::size_t k, double p) {
        carousel->strip()->setX(static_cast<float>(p) - carousel->icons()[k]->x());
        frames();
    }

    // Down on the icon, the clock moved on by `ms`, a move by `dx`, up there.
    void swipe(std::size_t from, float dx, double ms) {
        const Point start = iconPoint(*carousel, from);
        press(start);
        services.clock.advance(ms);
        moveTo({start.x + dx, start.y});
        release({start.x + dx, start.y});
    }

    std::shared_ptr<BuildMenuCarousel> carousel;
    std::int32_t shown = -1;
    std::vector<std::int32_t> bought;
};

TEST_F(BuildMenuCarouselTest, IconsScaleAndFadeByTheirDistanceFromTheSelectionPoint) {
    const double o = carousel->o(), a = carousel->a(), b = carousel->b();
    ASSERT_EQ(a, 480 - 202);
    ASSERT_EQ(b, 480 + 202);
    const double nearA = 0.5 + 0.5 * (1 - 201.0 / 202);
    struct Case {
        double p;
        float scale, alpha;
        bool visible;
    };
    // In this order: at a and b an icon keeps what it had just before.
    const Case cases[] = {
        {o, 1, 1, true},
        {a + 1, static_cast<float>(nearA), static_cast<float>(0.75 + 0.25 * (1 - 201.0 / 202)),
         true},
        {a, static_cast<float>(nearA), static_cast<float>(0.75 + 0.25 * (1 - 201.0 / 202)), true},
        {a - 1, 0.5f, 0.75f, true},
        {b, 0.5f, 0.75f, true},
        {o + 101, 0.75f, 0.875f, true},
        {o + 600, 0.5f, 0.75f, true},
        {o + 601, 0.5f, 0.75f, false},
        {o - 601, 0.5f, 0.75f, false},
    };
    const std::size_t k = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE("p = " + std::to_string(c.p));
        placeIconAt(k, c.p);
        const BuildingIcon& icon = *carousel->icons()[k];
        EXPECT_NEAR(icon.scaleX(), c.scale, 1e-5);
        EXPECT_NEAR(icon.alpha(), c.alpha, 1e-5);
        EXPECT_EQ(icon.visible(), c.visible);
    }
}

TEST_F(BuildMenuCarouselTest, AReleaseGlidesAtTheGestureSpeedAndSnapsToTheIconComingIn) {
    struct Case {
        float dx;
        double ms;
        double velocity;  // just after the release
        std::size_t selection;
    };
    const Case cases[] = {
        // No time passed: no speed, and the strip goes back to the icon it had.
        {-300, 0, 0, 0},
        // 10 units a frame: the icon right of the middle is the one coming in.
        {-300, 500, -10, 2},
        // Pushed against the first icon: the strip stops there.
        {300, 500, 10, 0},
        // Slower than 10 a frame, the glide speeds up to 10 (-2 measured, then the release
        // frame's first step of the ease: an eighth of the way).
        {-120, 1000, -3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dx " + std::to_string(c.dx) + " in " + std::to_string(c.ms) + " ms");
        makeCarousel();
        swipe(0, c.dx, c.ms);
        EXPECT_NEAR(carousel->velocity, c.velocity, 0.2);
        for (int frame = 0; frame < 120; ++frame) {
            frames();
            ASSERT_GE(carousel->strip()->x(),
                      std::trunc(carousel->o() - carousel->fill()->width()));
            ASSERT_LE(carousel->strip()->x(), carousel->o());
        }
        EXPECT_EQ(carousel->selectionIndex(), c.selection);
        EXPECT_EQ(carousel->velocity, 0);
        EXPECT_FLOAT_EQ(carousel->strip()->x() + carousel->icons()[c.selection]->x(), 480);
        EXPECT_EQ(shown, carousel->icons()[c.selection]->id());
        EXPECT_TRUE(bought.empty());
    }
}

TEST_F(BuildMenuCarouselTest, ATapOnANeighbourCentresItAtSixHundredUnitsASecond) {
    tap(iconPoint(*carousel, 1));
    EXPECT_EQ(carousel->selectionIndex(), 1u);
    EXPECT_TRUE(bought.empty());
    const float startX = carousel->strip()->x();
    const float seconds = 256.0f / 600;
    advance(seconds - 0.05f);
    EXPECT_GT(carousel->strip()->x(), startX - 256);
    advance(0.1f);
    EXPECT_FLOAT_EQ(carousel->strip()->x() + carousel->icons()[1]->x(), 480);
    EXPECT_EQ(shown, static_cast<std::int32_t>(BuildingsData::WORKER) + 1);
}

TEST_F(BuildMenuCarouselTest, OnlyADragOfFiveUnitsOrLessBuysTheSelectedIcon) {
    for (const float dx : {5.0f, 6.0f}) {
        SCOPED_TRACE(dx);
        bought.clear();
        swipe(0, dx, 0);
        settle();
        EXPECT_EQ(bought.size(), dx <= 5 ? 1u : 0u);
        EXPECT_FALSE(carousel->sweeping());
    }
    EXPECT_EQ(carousel->selectionIndex(), 0u);
}

TEST_F(BuildMenuCarouselTest, AFlingRunsToTheLastIconAndNoFurther) {
    swipe(0, -900, 60);
    for (int frame = 0; frame < 900; ++frame) {
        frames();
        ASSERT_GE(carousel->strip()->x(), std::trunc(carousel->o() - carousel->fill()->width()));
    }
    EXPECT_EQ(carousel->selectionIndex(), carousel->icons().size() - 1);
    EXPECT_FLOAT_EQ(carousel->strip()->x() + carousel->icons().back()->x(), 480);
}

TEST_F(BuildMenuCarouselTest, ATouchDuringAGlideLeavesItGoing) {
    swipe(0, -600, 300);
    frames(3);
    const double gliding = carousel->velocity;
    ASSERT_LT(gliding, -10);
    const float before = carousel->strip()->x();
    press({480, TOP + 60});
    EXPECT_LT(carousel->strip()->x(), before);
    EXPECT_LT(carousel->velocity, -10);
    release({480, TOP + 60});
}

TEST_F(BuildMenuCarouselTest, ARebuildKeepsTheSelectionAndLocksFollowTheGameState) {
    bringToCentre(*carousel, 4);
    GameStateHolder::spendGold(GameStateHolder::currentGoldAmount());
    carousel->update();
    EXPECT_EQ(carousel->selectionIndex(), 4u);
    const BuildingIcon& icon = *carousel->icons()[4];
    EXPECT_TRUE(icon.locked());
    EXPECT_FLOAT_EQ(icon.picture()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(icon.lock()->alpha(), 0.9f);
    EXPECT_EQ(icon.lock()->blendMode(), scene::BlendMode::Multiply);
    tap(iconPoint(*carousel, 4));
    settle();
    EXPECT_TRUE(bought.empty());
}

}  // namespace
}  // namespace farm
