/*
 * Brings a mirrored shop to the point where its yield is waiting, lifts it by a tap in edit mode
 * and ends the edit in three ways: put back, deletion declined, deletion confirmed. The fixture
 * gets there by moving the fake clock and running frames, then switches to EditMode, so the tests
 * can begin with the tap. Lifting clears the cell, so handles to the image and the marker are
 * taken before it. Accept ends the edit directly, while cancel goes through the dialog opened by
 * the showDeleteDialog callback.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "farm/WorldCallbacks.h"
#include "farm/display/AlphaMask.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/DeleteBuildingDialog.h"

namespace farm {
namespace {

constexpr std::int32_t SHOP = 33;  // 5 × 4, gold every 20 hours, no rainbow price
// The anchor cell, which has the highest column and row of the footprint: 5 × 4 from here covers
// columns 106 to 110 and rows 47 to 50.
constexpr std::int32_t C = 110, R = 50;

class GroundEditTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        enterFarm();
        GameStateHolder::groundBoundrylevel = 3;
        test::loadLevel(20, 1000000);
        // The HUD's part: the question opens over the farm and closes again.
        WorldCallbacks::showDeleteDialog = [this] {
            // Held in the fixture so that a test can press its buttons and still ask for its
            // parent after the callback has taken it off the stage.
            dialog = DeleteBuildingDialog::create(FarmGame::maxY,
                                                  [this] { dialog->removeFromParent(); });
            game->addChild(dialog);
        };
        GameStateHolder::selectedBuildingID = SHOP;
        Building request;
        request.typeId = SHOP;
        const Point at = cellPoint(C, R);
        request.posX = static_cast<std::int32_t>(at.x);
        request.posY = static_cast<std::int32_t>(at.y);
        request.flip = true;
        ground().addBulding(request);
        // Built, then a yield period later its XP waits.
        services.clock.advance(18000 * 1000.0);
        // Moving the clock changes no state by itself; the frames let the ground notice the new
        // time. 18000 s are the 5 hours of building, 72000 s the 20 hours of one yield period.
        frames(310);
        services.clock.advance(72000 * 1000.0);
        frames(310);
        // A fatal failure in SetUp skips the test body, so no test goes on with a shop in another
        // state.
        ASSERT_EQ(anchor().state, GroundTileData::YIELD);
        GameStateHolder::currentGameState = GameState::EditMode;
        frames();
    }
    GroundTileData& anchor() { return ground().buildingsData[C][R]; }
    // An opaque point of the building's picture, on the stage.
    Point onBuilding(const scene::DisplayObject& image) {
        const AlphaMask& mask = AlphaMask::of(BuildingsData::getBuildingTextureName(SHOP));
        const int x = mask.width() / 2;
        // Searches the middle column upwards, starting 20 pixels above the last row: in a picture
        // 100 high the first pixel tried is in row 79.
        for (int y = mask.height() - 1; y > 0; --y)
            if (mask.opaqueAt(x, y - 20))
                return stagePointIn(image, {static_cast<float>(x), static_cast<float>(y - 20)});
        return {};
    }
    void tapButton(const scene::DisplayObject& button) {
        tap(stagePointIn(button, {button.width() / 2, button.height() / 2}));
    }

    std::shared_ptr<DeleteBuildingDialog> dialog;
};

TEST_F(GroundEditTest, LiftingAndPuttingBackKeepsStateTimeMirroringAndNotification) {
    const auto image = anchor().buildingImage;
    const auto marker = anchor().yieldNotification;
    const double started = anchor().startTime;
    ASSERT_TRUE(marker);
    tap(onBuilding(*image));
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::EditBuilding);
    EXPECT_FALSE(image->visible());
    EXPECT_EQ(ground().getBuildingCount(SHOP), 0);
    // -1 marks a free cell, so the place is open while the building is in hand.
    EXPECT_EQ(ground().buildingsData[C][R].typeId, -1);
    EXPECT_EQ(marker->parent(), nullptr);
    EXPECT_EQ(ground().buildingTobuild->scaleX(), -1);

    tapTool(*ground().buildTools->acceptButton);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::EditMode);
    EXPECT_TRUE(image->visible());
    EXPECT_EQ(anchor().buildingImage, image);
    EXPECT_TRUE(anchor().flip);
    EXPECT_EQ(anchor().state, GroundTileData::YIELD);
    // The old start time shows that putting back does not begin a new yield period.
    EXPECT_EQ(anchor().startTime, started);
    EXPECT_EQ(anchor().yieldNotification, marker);
    EXPECT_EQ(marker->parent().get(), &ground());
    EXPECT_EQ(ground().getBuildingCount(SHOP), 1);
}

TEST_F(GroundEditTest, DecliningTheDeletionPutsTheBuildingBack) {
    const auto image = anchor().buildingImage;
    tap(onBuilding(*image));
    tapTool(*ground().buildTools->cancelButton);
    ASSERT_TRUE(dialog && dialog->parent());
    tapButton(*dialog->noButton());
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::EditMode);
    EXPECT_EQ(anchor().typeId, SHOP);
    EXPECT_TRUE(image->visible());
    EXPECT_EQ(ground().getBuildingCount(SHOP), 1);
}

TEST_F(GroundEditTest, ADeletedBuildingIsGoneAndItsPlaceTakesNoTap) {
    const auto image = anchor().buildingImage;
    const auto marker = anchor().yieldNotification;
    // Worked out while the image is still on the stage, because the same point is tapped again
    // after the deletion.
    const Point where = onBuilding(*image);
    tap(where);
    tapTool(*ground().buildTools->cancelButton);
    ASSERT_TRUE(dialog && dialog->parent());
    tapButton(*dialog->yesButton());
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::EditMode);
    EXPECT_EQ(ground().getBuildingCount(SHOP), 0);
    EXPECT_EQ(image->parent(), nullptr);
    EXPECT_EQ(marker->parent(), nullptr);
    for (std::int32_t c = C - 4; c <= C; ++c)
        for (std::int32_t r = R - 3; r <= R; ++r)
            EXPECT_EQ(ground().buildingsData[c][r].typeId, -1);
    // Nothing is lifted by a tap where it stood.
    tap(where);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::EditMode);
    EXPECT_EQ(ground().buildingTobuild->parent(), nullptr);
}

}  // namespace
}  // namespace farm
