/*
 * Drives the farm's camera with simulated fingers and checks where the world ends up. The fixture
 * supplies the game, the finger gestures and the conversions between screen and world; each test
 * enters a farm, makes its gestures and then reads the ground's position, zoom and flags. Pinches
 * and drags must keep the view within the boundary, small moves must not scroll, and in placing
 * mode the preview must land on the expected cell. The boundary comes from the shared
 * GameStateHolder, so a test that enters several farms resets that state between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

class CameraTest : public test::WorldFixture {
  protected:
    // Spreads (or closes) two fingers about the screen's middle until the zoom stops.
    void pinch(bool apart) {
        // Half the stage's height in game units, scaled to the screen, because the fingers work in
        // screen coordinates.
        const double mid = FarmGame::maxY / 2 * game->scaleY();
        press({430, mid}, 1);
        press({530, mid}, 2);
        for (int i = 1; i <= 12; ++i) {
            // Each finger starts 50 from the middle. Opening ends at 50 + 360 = 410, about eight
            // times as wide and still on a screen 960 wide; closing ends at 50 - 48 = 2, so the
            // fingers never meet or cross. Both go well past the zoom limits.
            const double half = apart ? 50 + 30 * i : 50 - 4 * i;
            moveBoth({480 - half, mid}, {480 + half, mid});
        }
        release({480, mid}, 1);
        release({480, mid}, 2);
    }
    // The world's visible rectangle lies inside the boundary.
    void expectInsideBounds() {
        const Point bound = GameStateHolder::getGroundBoundry();
        const Point a = ground().worldUnder(0, 0), b = ground().worldUnder(960, FarmGame::maxY);
        // Positions and scales are kept as floats, so a view resting exactly on the edge may miss
        // it by a rounding error.
        const double slack = 0.01;
        EXPECT_GE(a.x, -slack);
        EXPECT_GE(a.y, -slack);
        EXPECT_LE(b.x, bound.x + slack);
        EXPECT_LE(b.y, bound.y + slack);
    }
};

TEST_F(CameraTest, TheViewStaysInsideTheBoundaryAtEveryLevelScreenAndZoom) {
    for (const double aspect : {16.0 / 9, 3.0 / 2, 4.0 / 3}) {
        enterFarm(aspect);
        EXPECT_FLOAT_EQ(ground().scaleX(), static_cast<float>(CameraSprite::defaultZoom));
        EXPECT_DOUBLE_EQ(ground().minZoom, 0.4);
        for (std::uint32_t level = 0; level <= 3; ++level) {
            GameStateHolder::groundBoundrylevel = level;
            for (const bool apart : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << aspect << " level " << level << " apart " << apart);
                pinch(apart);
                // Opening must stop at a zoom of 1 and closing at minZoom, however far the fingers
                // went on.
                EXPECT_NEAR(ground().zoom(), apart ? 1.0 : ground().minZoom, 1e-6);
                expectInsideBounds();
                const double h = FarmGame::maxY * game->scaleY();
                // The finger goes from the middle to the corner opposite the named one, because
                // the world follows the finger. For the lower right corner it ends at (10, 10),
                // which pulls the world up and left and brings that corner into view.
                for (const Point to :
                     {Point{950, h - 10}, Point{10, 10}, Point{950, 10}, Point{10, h - 10}}) {
                    // Many long drags toward one corner of the world.
                    for (int i = 0; i < 4; ++i)
                        drag({480, h / 2}, {960 - to.x, h - to.y}, 6);
                    expectInsideBounds();
                }
            }
        }
        // Each screen shape gets a new game. The old one leaves its parent before it is released,
        // and the state is reset because the level loop leaves groundBoundrylevel at 3.
        game->removeFromParent();
        game.reset();
        test::resetGameState();
    }
}

TEST_F(CameraTest, AMoveOfLessThanThreePointTwoUnitsIsNoDrag) {
    enterFarm();
    GameStateHolder::groundBoundrylevel = 3;
    const Point start{500, 380};
    // The threshold applies to each move, not to the distance from the press: two moves of 3.1 add
    // up to 6.2 and still scroll nothing, while two of 3.3 scroll the full 6.6, the first move
    // included.
    for (const auto& [step, drags] : {std::pair{3.1, false}, std::pair{3.3, true}}) {
        const float x = ground().x(), y = ground().y();
        press(start);
        moveTo({start.x + step, start.y});
        moveTo({start.x + 2 * step, start.y});
        EXPECT_EQ(ground().sweeping, drags) << step;
        EXPECT_NEAR(ground().x() - x, drags ? 2 * step : 0, 1e-3) << step;
        EXPECT_EQ(ground().y(), y);
        release({start.x + 2 * step, start.y});
        EXPECT_FALSE(ground().sweeping);
    }
}

// With both fingers on one point the starting distance is 0, and dividing by it would give no
// usable zoom. The first move, to 20 apart, must therefore leave the zoom alone and only set the
// distance; the next, to 40 apart, doubles the zoom, up to the limit of 1.
TEST_F(CameraTest, APinchFromOnePointGivesNoRatio) {
    enterFarm();
    press({480, 300}, 1);
    press({480, 300}, 2);
    moveBoth({470, 300}, {490, 300});
    EXPECT_TRUE(std::isfinite(ground().zoom()));
    EXPECT_FLOAT_EQ(ground().scaleX(), static_cast<float>(CameraSprite::defaultZoom));
    moveBoth({460, 300}, {500, 300});
    EXPECT_NEAR(ground().zoom(), std::min(1.0, CameraSprite::defaultZoom * 2), 1e-5);
    // The tools are scaled by the inverse of the zoom, so they keep their size on the screen.
    EXPECT_NEAR(ground().buildTools->scaleX(), 1 / ground().zoom(), 1e-5);
}

// The building's handler clears the drag's flag, so lifting the finger is a tap for the
// camera: in placing mode the preview goes to where the finger was lifted.
TEST_F(CameraTest, ADragThatStartsOnABuildingEndsAsATap) {
    enterFarm();
    startPlacing(static_cast<std::int32_t>(BuildingsData::GARDEN));
    const GroundTileData* house = nullptr;
    // A building covers several cells, and its picture is looked up through the origin cell, so
    // the others are skipped.
    for (const auto& column : ground().buildingsData)
        for (const GroundTileData& cell : column)
            if (cell.origin &&
                cell.typeId == static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE))
                house = &cell;
    ASSERT_NE(house, nullptr);
    const auto& image = *house->buildingImage;
    const Point from = stagePointIn(image, {image.width() / 2, image.height() * 0.7f});
    const Point to{from.x + 120, from.y + 40};
    const float x = ground().x();
    drag(from, to);
    EXPECT_NE(ground().x(), x);
    // Converted after the drag, since the ground has moved and another part of the world now lies
    // under the finger.
    const Point lifted = CameraSprite::snapToGrid(ground().worldUnder(to.x, to.y));
    EXPECT_EQ(ground().buildingTobuild->x(), static_cast<float>(lifted.x));
    EXPECT_EQ(ground().buildingTobuild->y(), static_cast<float>(lifted.y));
}

TEST_F(CameraTest, TheBridgePreviewStandsOnItsCellAndTheViewJumpsToTheCorner) {
    enterFarm();
    test::loadLevel(13, 10000);
    startPlacing(34);
    const Point cell = cellPoint(84, 77);
    EXPECT_EQ(ground().buildingTobuild->x(), static_cast<float>(cell.x));
    EXPECT_EQ(ground().buildingTobuild->y(), static_cast<float>(cell.y));
    const Point bound = GameStateHolder::getGroundBoundry();
    // The view's lower right corner must coincide with the boundary's, which is as far as the
    // camera can go.
    const Point corner = ground().worldUnder(960, FarmGame::maxY);
    EXPECT_NEAR(corner.x, bound.x, 0.01);
    EXPECT_NEAR(corner.y, bound.y, 0.01);
    EXPECT_NE(ground().buildingTobuild->color(), CameraSprite::TAKEN_TINT);
    // Neither mirrored nor moved by a tap.
    tapTool(*ground().buildTools->flipButton);
    EXPECT_EQ(ground().buildingTobuild->scaleX(), 1);
    tap({300, 300});
    EXPECT_EQ(ground().buildingTobuild->x(), static_cast<float>(cell.x));
}

}  // namespace
}  // namespace farm
