/*
 * Checks the farm a new game starts with, by entering it through WorldFixture and scanning the
 * ground's grid cell by cell. One test compares the forbidden cells with the river's water and
 * looks at the cells around the bridge. The other repeats the entry for three screen shapes and
 * checks the starting amounts, the buildings already there, and that the view leaves room for the
 * tutorial's garden. Game state is static, so that loop clears it after each round.
 */
#include <gtest/gtest.h>

#include <string>

#include "WorldFixture.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "levelgen/RiverBand.h"

namespace farm {
namespace {

using test::WorldFixture;

class WorldLevelTest : public WorldFixture {};

TEST_F(WorldLevelTest, TheForbiddenAreaIsTheWaterTheArtPaints) {
    enterFarm();
    int water = 0, dryUnderBridge = 0, wetUnderBridge = 0;
    for (std::int32_t c = 0; c < Ground::GRID; ++c) {
        for (std::int32_t r = 0; r < Ground::GRID; ++r) {
            const Point p = cellPoint(c, r);
            // A cell's point is the top corner of a diamond 32 high, so 16 further down is its
            // middle, and that decides whether the cell counts as water.
            const bool wet = river::isWater(p.x, p.y + 16);
            const bool underBridge = c >= 78 && c <= 84 && r >= 72 && r <= 77;
            if (wet) {
                ++water;
                // Water has to be marked in all three places, since building and path finding each
                // read their own data: forbidden, type 0 instead of the free -1, and 1 for the
                // path finder.
                EXPECT_TRUE(ground().isForbidden(c, r)) << c << ", " << r;
                EXPECT_EQ(ground().buildingsData[c][r].typeId, 0) << c << ", " << r;
                EXPECT_EQ(ground().pathFindingData[c][r], 1) << c << ", " << r;
            }
            if (underBridge)
                ++(ground().isForbidden(c, r) ? wetUnderBridge : dryUnderBridge);
            // Only the edges and the water are forbidden.
            const bool onGround = p.y + 16 >= 0 && p.y + 16 <= 2300 && p.x <= 6000;
            // Cells beyond these limits may be forbidden as edges without being water, so they are
            // left out of this check.
            if (onGround && !wet) {
                EXPECT_FALSE(ground().isForbidden(c, r)) << c << ", " << r;
            }
        }
    }
    // A lower limit, so that the water checks above cannot pass just because no cell was wet.
    EXPECT_GT(water, 400);
    // The bridge stands on both banks: its dry cells stay buildable.
    EXPECT_GT(wetUnderBridge, 0);
    EXPECT_GT(dryUnderBridge, 0);
    // Columns 78 to 84 and rows 72 to 77 are 7 by 6 cells, which makes 42.
    EXPECT_EQ(wetUnderBridge + dryUnderBridge, 42);
}

TEST_F(WorldLevelTest, TheFirstFarmPaysNothingAndLeavesTheTutorialItsPlace) {
    for (const double aspect : {16.0 / 9, 3.0 / 2, 4.0 / 3}) {
        SCOPED_TRACE(aspect);
        int built = 0;
        // Installed before the farm is entered, so that a building reported while the farm is
        // being set up would be counted.
        WorldCallbacks::buildingBuilt = [&built](std::int32_t) { ++built; };
        enterFarm(aspect);
        EXPECT_EQ(GameStateHolder::currentXP(), 0u);
        EXPECT_EQ(GameStateHolder::currentGoldAmount(), 200);
        EXPECT_EQ(built, 0);

        int houses = 0, decorations = 0;
        for (std::int32_t c = 0; c < Ground::GRID; ++c) {
            for (std::int32_t r = 0; r < Ground::GRID; ++r) {
                const GroundTileData& cell = ground().buildingsData[c][r];
                const bool bridgeCell = c >= 78 && c <= 84 && r >= 72 && r <= 77;
                // Types above 0 are buildings; 0 marks blocked cells such as water and -1 free
                // ones.
                if (cell.typeId > 0) {
                    EXPECT_FALSE(ground().isForbidden(c, r)) << c << ", " << r;
                    EXPECT_FALSE(bridgeCell) << c << ", " << r;
                    EXPECT_NE(cell.typeId, static_cast<std::int32_t>(BuildingsData::GARDEN));
                }
                // A building fills several cells, but just one of them is its origin. Skipping the
                // others counts each building once.
                if (!cell.origin || cell.typeId <= 0)
                    continue;
                // A finished building with no start time and no yields has nothing left to pay
                // out, which keeps the starting gold and experience as they are.
                EXPECT_EQ(cell.state, GroundTileData::FINISHED);
                EXPECT_EQ(cell.startTime, 0);
                EXPECT_EQ(BuildingsData::getBuildingGoldYieldAmount(cell.typeId), 0);
                EXPECT_EQ(BuildingsData::getBuildingXpYieldAmount(cell.typeId), 0);
                ++(cell.typeId == static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE)
                       ? houses
                       : decorations);
            }
        }
        EXPECT_GE(houses, 1);
        EXPECT_GE(decorations, 3);
        EXPECT_EQ(GameStateHolder::numWorkerHouses(), static_cast<std::uint32_t>(houses));

        // The view lies inside the bounds, and the garden the tutorial places at its centre
        // fits there.
        const float x = ground().x(), y = ground().y();
        // The bounds move a view that lies outside them, so an unchanged position shows that it
        // was inside already.
        ground().applyBounds();
        EXPECT_EQ(ground().x(), x);
        EXPECT_EQ(ground().y(), y);
        GameStateHolder::selectedBuildingID = static_cast<std::int32_t>(BuildingsData::GARDEN);
        // The middle of the screen is turned into a world point and snapped to a cell, and the 4
        // by 4 cells there must be free.
        const Point centre = CameraSprite::snapToGrid(ground().worldUnder(480, FarmGame::maxY / 2));
        EXPECT_FALSE(ground().isPositionFilled(centre.x, centre.y, 4, 4));

        // At the default zoom the house stands wholly in view among its decorations.
        const Point topLeft = ground().worldUnder(0, 0);
        const Point bottomRight = ground().worldUnder(960, FarmGame::maxY);
        // The corners come from worldUnder and the image boxes are measured in the ground, so both
        // are in world points and can be compared at any scroll or zoom.
        const scene::Rect view{static_cast<float>(topLeft.x), static_cast<float>(topLeft.y),
                               static_cast<float>(bottomRight.x - topLeft.x),
                               static_cast<float>(bottomRight.y - topLeft.y)};
        int inView = 0;
        for (const auto& image : ground().buildingsSprite->children()) {
            const scene::Rect box = image->getBounds(&ground());
            if (box.intersected(view).empty())
                continue;
            ++inView;
            // Building images carry their type number as their name, which is how the house is
            // told from the decorations. Those may be cut off by the edge of the view, but the
            // house may not.
            if (image->name() == std::to_string(BuildingsData::WORKER_HOUSE)) {
                EXPECT_GE(box.x, view.x);
                EXPECT_GE(box.y, view.y);
                EXPECT_LE(box.right(), view.right());
                EXPECT_LE(box.bottom(), view.bottom());
            }
        }
        EXPECT_GE(inView, 12);

        // The game leaves its stage before the next round replaces both, and the static state is
        // reset so that the next screen shape starts from a new farm too.
        game->removeFromParent();
        game.reset();
        test::resetGameState();
    }
}

}  // namespace
}  // namespace farm
