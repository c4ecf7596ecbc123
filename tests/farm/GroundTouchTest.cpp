/*
 * Taps the farm at chosen points and checks which building the ground selects. The fixture enters
 * the farm, finds the worker house's picture and its alpha mask, and the tests turn points of that
 * picture into stage taps. One test rests on draw order and pixel opacity, the other on visibility
 * and the callbacks that close the sidebars. Game state lives in statics, so both tests set the
 * state they need before they tap.
 */
#include <gtest/gtest.h>

#include "Assets.h"
#include "WorldFixture.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/display/AlphaMask.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HUD.h"

namespace farm {
namespace {

constexpr std::int32_t SMALL_STONE = 41;

class GroundTouchTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        enterFarm();
        // The house stands under the info box's corner of the screen, which takes its taps.
        HUD::hideInfobox();
        // Only a cell flagged as origin is read, so the other cells a building covers are passed
        // over. With several houses the last one found would be kept.
        for (const auto& column : ground().buildingsData)
            for (const GroundTileData& cell : column)
                if (cell.origin &&
                    cell.typeId == static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE))
                    house = cell.buildingImage;
        // A fatal failure here makes gtest skip the test body, so the tests may use house and mask
        // without checking them.
        ASSERT_TRUE(house);
        mask = &AlphaMask::of(BuildingsData::getBuildingTextureName(BuildingsData::WORKER_HOUSE));
    }
    // A point of the house's picture, in world units.
    Point worldOf(float x, float y) {
        // Going up to global coordinates and down again into the ground's own keeps the result
        // right wherever the ground is scrolled.
        const scene::Point p = house->localToGlobal({x, y});
        const scene::Point w = ground().globalToLocal(p);
        return {w.x, w.y};
    }

    std::shared_ptr<scene::DisplayObject> house;
    const AlphaMask* mask = nullptr;
};

// A touch on a see-through pixel of a building reaches what stands behind it.
TEST_F(GroundTouchTest, ATapThroughATransparentPixelReachesTheBuildingBehind) {
    // A see-through point near the picture's top left corner.
    const int px = mask->width() / 8, py = mask->height() / 8;
    // If the artwork were opaque here, the tap would rightly select the house and the test could
    // not show anything.
    ASSERT_FALSE(mask->opaqueAt(px, py));
    const Point through = worldOf(static_cast<float>(px), static_cast<float>(py));
    // A stone further back, whose picture covers that point.
    GameStateHolder::selectedBuildingID = SMALL_STONE;
    const Point stoneSize = Assets::imageSize(BuildingsData::getBuildingTextureName(SMALL_STONE));
    // The anchor goes half a stone's height below the point, 40 units for a picture 80 high,
    // before snapping shifts it. The bounds check further down confirms that the picture still
    // covers the point.
    const Point anchor = CameraSprite::snapToGrid({through.x, through.y + stoneSize.y / 2});
    ASSERT_FALSE(ground().isPositionFilled(anchor.x, anchor.y, 1, 1));
    Building request;
    request.typeId = SMALL_STONE;
    request.posX = static_cast<std::int32_t>(anchor.x);
    request.posY = static_cast<std::int32_t>(anchor.y);
    ground().addBulding(request);
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    const auto [c, r] = Utils::pixelToGrid(anchor.x, anchor.y);
    const auto stone = ground()
                           .buildingsData[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]
                           .buildingImage;
    // A lower child index is drawn earlier, so this proves the stone lies behind the house.
    ASSERT_LT(ground().buildingsSprite->getChildIndex(*stone),
              ground().buildingsSprite->getChildIndex(*house));
    ASSERT_TRUE(stone->getBounds(&ground()).contains(
        {static_cast<float>(through.x), static_cast<float>(through.y)}));

    tap(stageOf(through));
    EXPECT_EQ(ground().selectedBuildingImage, stone);
    // An opaque pixel of the house is the house's.
    tap(stagePointIn(*house, {house->width() / 2, house->height() * 0.6f}));
    EXPECT_EQ(ground().selectedBuildingImage, house);
    EXPECT_TRUE(ground().selectionOutline->visible());
}

TEST_F(GroundTouchTest, AHiddenBuildingTakesNoTapAndATapOnOpenGroundClosesTheSidebars) {
    int closed = 0;
    // Both callbacks raise the same counter, so one tap on open ground must bring it to 2.
    WorldCallbacks::exitCropsSidebar = [&closed] { ++closed; };
    WorldCallbacks::exitInfoSidebar = [&closed] { ++closed; };
    // The point is worked out while the house still shows, so the later tap lands where the house
    // would have answered.
    const Point onHouse = stagePointIn(*house, {house->width() / 2, house->height() * 0.6f});
    house->setVisible(false);
    // Starting from ShowInfo lets the final state check prove a real change.
    GameStateHolder::currentGameState = GameState::ShowInfo;
    tap(onHouse);
    EXPECT_EQ(ground().selectedBuildingImage, nullptr);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::GameScreenNormal);
    EXPECT_FALSE(ground().selectionOutline->visible());
}

}  // namespace
}  // namespace farm
