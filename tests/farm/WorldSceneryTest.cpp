/*
 * Checks the farm's scenery and marker pieces one at a time. The fixture builds a fresh stage and
 * game for each test. Pieces that move are given time with seconds(), which steps whole frames,
 * and their positions are then read back within a tolerance. Hotspots are driven by taps, while
 * the outline and the background are measured as built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Assets.h"
#include "WorldFixture.h"
#include "farm/GameError.h"
#include "farm/Hotspot.h"
#include "farm/display/AnimatedProp.h"
#include "farm/display/Background.h"
#include "farm/display/GoldNotification.h"
#include "farm/display/SelectionOutline.h"
#include "farm/display/TutorialArrow.h"
#include "farm/display/YieldNotification.h"

namespace farm {
namespace {

constexpr std::int32_t POND = 119, LAKE = 112, COW = 128, FOUNTAIN_1 = 111;

// The pieces on their own, on a stage with the game's clock, before any farm is built.
class WorldSceneryTest : public test::WorldFixture {
  protected:
    // The game is handed the stage's juggler, so the stage has to exist first.
    void SetUp() override {
        stage = scene::Stage::create(960, 640);
        game = FarmGame::create(stage->juggler(), 1.5);
        stage->addChild(game);
    }
    // Rounded, since a quotient a hair under a whole number would otherwise lose a frame in the
    // cast.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / FRAME))); }
};

TEST_F(WorldSceneryTest, AnimatedPropsPlayAsTheirKindDoes) {
    EXPECT_THROW(AnimatedProp::create(41), GameError);
    // EXPECT_THROW sees only the type, so a second call is caught to read the message. Without a
    // throw this block would pass unnoticed, which the check above rules out.
    try {
        AnimatedProp::create(41);
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "prop is not animatable");
    }
    const auto pond = AnimatedProp::create(POND);
    ASSERT_EQ(pond->animation()->numFrames(), 2u);
    EXPECT_FLOAT_EQ(pond->animation()->fps(), 3);
    EXPECT_TRUE(pond->animation()->loop());

    const auto fountain = AnimatedProp::create(FOUNTAIN_1);
    ASSERT_TRUE(fountain->base());
    // The base piece sorts after the frames and is no frame.
    EXPECT_EQ(fountain->animation()->numFrames(),
              Assets::animationSheet().getNames("fountain_1").size() - 1);

    // A cow plays once, stands still, and plays again 5 to 7 seconds later.
    const auto cow = AnimatedProp::create(COW);
    game->addChild(cow);
    const auto& clip = *cow->animation();
    EXPECT_FALSE(clip.loop());
    seconds(clip.totalTime() + 0.1);
    const std::size_t last = clip.numFrames() - 1;
    EXPECT_EQ(clip.currentFrame(), last);
    // Brings the time since the cow joined the game to 4.9 s whatever the clip's length t: (t +
    // 0.1) + (4.9 - t - 0.1). That is just short of the earliest replay, so the last frame must
    // still show.
    seconds(4.9 - clip.totalTime() - 0.1);
    EXPECT_EQ(clip.currentFrame(), last);
    bool playedAgain = false;
    // 4.9 + 2.2 = 7.1 s, so the loop spans the whole 5 to 7 second window. Each frame is looked at
    // because the replay starts at an unknown moment and ends on the last frame again.
    for (int i = 0; i < 2.2 / FRAME; ++i) {
        frames();
        playedAgain = playedAgain || clip.currentFrame() != last;
    }
    EXPECT_TRUE(playedAgain);

    // The lake's leaf drifts to (100, 108) in 15 s and back.
    const auto lake = AnimatedProp::create(LAKE);
    // The lake is never added to the game, yet its leaf has to move: the drift needs only the
    // clock.
    EXPECT_FALSE(lake->animation());
    EXPECT_FLOAT_EQ(lake->leaf()->x(), 73);
    seconds(15);
    EXPECT_NEAR(lake->leaf()->x(), 100, 0.5);
    EXPECT_NEAR(lake->leaf()->y(), 108, 0.5);
    seconds(15);
    EXPECT_NEAR(lake->leaf()->x(), 73, 0.5);

    // Hit strictly inside the prop's size.
    const scene::Rect size = cow->getBounds(cow.get());
    EXPECT_EQ(cow->hitTest({1, 1}), cow.get());
    EXPECT_EQ(cow->hitTest({0, 1}), nullptr);
    EXPECT_EQ(cow->hitTest({size.width, 1}), nullptr);
}

TEST_F(WorldSceneryTest, TheOutlineOfAGardenTracesItsDiamond) {
    const auto outline = SelectionOutline::create(4, 4);
    ASSERT_EQ(outline->numChildren(), 4u);
    const scene::Rect box = outline->getBounds(outline.get());
    // Corners (±128, -64), (0, -128) and (0, 0), widened by the bars and their 3-unit shifts.
    EXPECT_NEAR(box.x, -128 - 3, 4);
    EXPECT_NEAR(box.right(), 128 + 3, 4);
    EXPECT_NEAR(box.y, -128, 6);
    EXPECT_NEAR(box.bottom(), 3 + 5, 4);
    EXPECT_FLOAT_EQ(outline->pivotY(), 5);
    // Building again has to replace the four bars, not add four more.
    outline->construct(1, 1);
    EXPECT_EQ(outline->numChildren(), 4u);
}

TEST_F(WorldSceneryTest, AmountsShowTheirSignAndRiseIntoPlaceAsTheyFade) {
    const auto loss = GoldNotification::create(-20);
    const auto gain = GoldNotification::create(150);
    EXPECT_EQ(loss->label()->text(), u"-20");
    EXPECT_EQ(loss->label()->color(), AmountNotification::LOSS_COLOR);
    EXPECT_EQ(gain->label()->text(), u"+150");
    EXPECT_EQ(gain->label()->color(), 0x000000u);
    EXPECT_FALSE(gain->picture()->visible());

    game->addChild(gain);
    gain->setY(500);
    gain->start();
    // start() drops the amount 30 below its place, from 500 to 530, and it climbs back: halfway,
    // at 515, after 0.75 s, and gone from its parent by 0.75 + 0.8 = 1.55 s.
    EXPECT_FLOAT_EQ(gain->y(), 530);
    EXPECT_TRUE(gain->picture()->visible());
    seconds(0.75);
    EXPECT_NEAR(gain->y(), 515, 1);
    seconds(0.8);
    EXPECT_EQ(gain->parent(), nullptr);

    const auto nothing = GoldNotification::create(0);
    game->addChild(nothing);
    // Zero is not shown at all: start() takes the piece off at once, before a frame has run.
    nothing->start();
    EXPECT_EQ(nothing->parent(), nullptr);
}

TEST_F(WorldSceneryTest, MarkersBobOutOfStepAndArrowsBobAlongTheirOwnAxis) {
    std::vector<std::shared_ptr<YieldNotification>> markers;
    for (int i = 0; i < 6; ++i) {
        markers.push_back(YieldNotification::create(i % 2 == 0));
        game->addChild(markers.back());
    }
    seconds(0.3);
    bool apart = false;
    for (int i = 0; i < 60; ++i) {
        frames();
        for (const auto& marker : markers) {
            // One gap of more than 1 from the first marker, in any of the 60 frames, is enough; a
            // single moment could catch them level.
            apart = apart || std::abs(marker->picture()->y() - markers[0]->picture()->y()) > 1;
            EXPECT_GE(marker->picture()->y(), -0.01);
            EXPECT_LE(marker->picture()->y(), BobbingMarker::OFFSET + 0.01);
        }
    }
    EXPECT_TRUE(apart);

    const auto left = TutorialArrow::create(true);
    const auto right = TutorialArrow::create(false);
    const auto down = TutorialArrow::create(true);
    down->setRotation(static_cast<float>(-std::numbers::pi / 2));
    for (const auto& arrow : {left, right, down})
        game->addChild(arrow);
    seconds(0.5);
    EXPECT_NEAR(left->picture()->x(), TutorialArrow::BOB, 0.5);
    EXPECT_NEAR(right->picture()->x(), -TutorialArrow::BOB, 0.5);
    // Turned to point down, it bobs up: its picture moves along the arrow's own x.
    const scene::Point moved = down->picture()->localToGlobal({0, 0});
    const scene::Point origin = down->localToGlobal({0, 0});
    EXPECT_NEAR(moved.x - origin.x, 0, 0.5);
    // A turn of -90 degrees takes the arrow's own (BOB, 0) to (0, -BOB), which is up because y
    // grows downwards.
    EXPECT_NEAR(moved.y - origin.y, -TutorialArrow::BOB, 0.5);
    seconds(0.5);
    EXPECT_NEAR(left->picture()->x(), 0, 0.5);
    EXPECT_FALSE(left->touchable());
}

TEST_F(WorldSceneryTest, HotspotsCallOnTouchEndAndLetTouchesThroughWhenDisabled) {
    int calls = 0;
    const auto spot = Hotspot::create(100, 100, 50, 50, [&calls] { ++calls; });
    const auto idle = Hotspot::create(100, 100, 300, 50);
    game->addChild(spot);
    game->addChild(idle);
    tap({100, 100});
    EXPECT_EQ(calls, 1);
    tap({350, 100});  // taken, nothing done
    // Without a callback the hotspot still takes the touch, so nothing beneath it gets it.
    EXPECT_EQ(stage->hitTest({350, 100}), idle->getChildAt(0).get());
    spot->Disable();
    tap({100, 100});
    EXPECT_EQ(calls, 1);
    EXPECT_NE(stage->hitTest({100, 100}), spot->getChildAt(0).get());
    spot->Enable();
    tap({100, 100});
    EXPECT_EQ(calls, 2);
}

TEST_F(WorldSceneryTest, TheBackgroundIsOneCachedPictureThatOnlyItsGrassTouches) {
    const auto background = Background::create();
    // Grass, 100 tufts, the river, 31 bushes.
    EXPECT_EQ(background->numChildren(), 1u + 100 + 1 + 31);
    EXPECT_TRUE(background->isFlattened());
    // Starts at 1 to pass over the grass, the only child that takes touches.
    for (std::size_t i = 1; i < background->numChildren(); ++i)
        EXPECT_FALSE(background->getChildAt(i)->touchable());
    const scene::Rect grass = background->grass()->getBounds(background.get());
    EXPECT_FLOAT_EQ(grass.width, 6000);
    EXPECT_FLOAT_EQ(grass.height, 2300);
    EXPECT_TRUE(background->grass()->touchable());
}

}  // namespace
}  // namespace farm
