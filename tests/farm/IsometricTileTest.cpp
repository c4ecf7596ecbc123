/*
 * Pins the depth that sorts buildings on the farm, and the starting values and stored numbers of
 * the ground and cart records.
 */
#include <gtest/gtest.h>

#include "TestServices.h"
#include "farm/CartInfo.h"
#include "farm/GroundTileData.h"
#include "farm/IsometricTile.h"

namespace farm {
namespace {

TEST(IsometricTile, BuildingDepthFromAnchorAndWidth) {
    struct Case {
        const char* what;
        std::int32_t typeId;
        double anchorY;
        std::int32_t depth;
    };
    // The expected depth falls by 16 for each tile of width after the first: a 4 wide garden at
    // 800 gives 800 - 3 * 16 = 752, and a 5 wide house at 100 gives 100 - 4 * 16 = 36. Cutting
    // toward zero turns -16.5 into -16, where rounding down would give -17. Pavements ignore the
    // anchor.
    const Case cases[] = {
        {"a 1 x n building stands at its anchor", 45, 800, 800},
        {"a 4 x 4 garden", 1, 800, 752},
        {"a 5 x 5 worker house", 2, 100, 36},
        {"a fraction is cut toward zero", 40, 99.9, 99},
        {"a negative y", 40, -16.5, -16},
        {"a pavement lies beneath everything", 78, 3000, IsometricTile::PAVEMENT_DEPTH},
        {"every pavement", 80, -5000, IsometricTile::PAVEMENT_DEPTH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsometricTile::buildingDepth(c.typeId, c.anchorY), c.depth) << c.what;
    }
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(IsometricTile::PAVEMENT_DEPTH, -2147483647 - 1);
}

TEST(GroundRecords, StartFree) {
    const GroundTileData tile;
    EXPECT_EQ(tile.typeId, -1);
    EXPECT_EQ(tile.instId, -1);
    EXPECT_FALSE(tile.flip);
    EXPECT_FALSE(tile.origin);
    EXPECT_EQ(tile.state, GroundTileData::IN_PROGRESS);
    EXPECT_EQ(tile.startTime, 0);
    EXPECT_TRUE(tile.tag.empty());
    EXPECT_EQ(tile.buildingImage, nullptr);
    const GroundTileData placed(7, 3, true, true);
    EXPECT_EQ(placed.typeId, 7);
    EXPECT_EQ(placed.instId, 3);
    EXPECT_TRUE(placed.flip && placed.origin);
    // The numbers the save file holds.
    EXPECT_EQ(GroundTileData::YIELD, 1u);
    // FINISHED is 2 for a ground tile but 3 for a cart, so the two states cannot be exchanged as
    // plain numbers.
    EXPECT_EQ(GroundTileData::FINISHED, 2u);
    EXPECT_EQ(CartInfo::FINISHED, 3u);
    const CartInfo garden;
    EXPECT_EQ(garden.state, CartInfo::EMPTY);
    EXPECT_EQ(garden.plantTime, 0);
}

}  // namespace
}  // namespace farm
