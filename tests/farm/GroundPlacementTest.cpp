/*
 * Checks where a building may be set down and what this does to the grid, the paths, the gold, the
 * XP and the sounds. Some tests ask the ground about a position or add a building directly, others
 * steer the preview and press its buttons as a player would. The direct helpers set the selected
 * building ID before they call the ground. In the grid a typeId of -1 is a free cell, 0 a
 * forbidden one and a positive number a building, whose footprint runs from its anchor cell to
 * lower columns and rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "WorldFixture.h"
#include "farm/Sounds.h"
#include "farm/Utils.h"
#include "farm/display/GoldNotification.h"
#include "farm/display/XpNotification.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

constexpr std::int32_t BRIDGE = 34;
constexpr std::int32_t SMALL_STONE = 41;
constexpr std::int32_t WOODEN_BENCH = 51;     // 4 × 2
constexpr std::int32_t SUN_UMBRELLA_2 = 114;  // 6 × 4
constexpr std::int32_t POND = 119;            // 9 × 8, animated
constexpr std::int32_t FENCE_ISO = 8;         // 1 × 2

class GroundPlacementTest : public test::WorldFixture {
  protected:
    void SetUp() override {
        enterFarm();
        GameStateHolder::groundBoundrylevel = 3;
        test::loadLevel(20, 1000000);
    }

    struct Snapshot {
        std::int32_t typeId;
        bool origin;
    };
    // Flattens the grid column by column, so one index means the same cell in two snapshots and
    // they can be compared entry by entry.
    std::vector<Snapshot> cells() {
        std::vector<Snapshot> out;
        for (const auto& column : ground().buildingsData)
            for (const GroundTileData& cell : column)
                out.push_back({cell.typeId, cell.origin});
        return out;
    }
    // Adds a building through addBulding, without preview or accept button, so a test can prepare
    // the ground without going through the tools. The column and row name the anchor cell.
    void setDown(std::int32_t typeId, std::int32_t column, std::int32_t row, bool flip = false) {
        GameStateHolder::selectedBuildingID = typeId;
        Building request;
        request.typeId = static_cast<std::uint32_t>(typeId);
        const Point at = cellPoint(column, row);
        request.posX = static_cast<std::int32_t>(at.x);
        request.posY = static_cast<std::int32_t>(at.y);
        request.flip = flip;
        ground().addBulding(request);
    }
    // Counts the Play calls in the log since it was last cleared; other kinds of call for the same
    // sound are left out.
    long plays(std::string_view sound) {
        const auto& calls = services.sound.calls();
        return std::count_if(calls.begin(), calls.end(), [&](const test_support::SoundCall& c) {
            return c.kind == test_support::SoundCall::Kind::Play && c.name == sound;
        });
    }
    bool taken(std::int32_t typeId, std::int32_t column, std::int32_t row) {
        // isPositionFilled is given a point and a size but no type, so a rule that holds for one
        // type, such as the bridge's fixed cell, depends on this selection.
        GameStateHolder::selectedBuildingID = typeId;
        const Point size = BuildingsData::getBuildingSize(typeId);
        const Point at = cellPoint(column, row);
        return ground().isPositionFilled(at.x, at.y, static_cast<std::int32_t>(size.x),
                                         static_cast<std::int32_t>(size.y));
    }
};

// Wherever the preview shows free, accepting (mirrored or not) changes only free cells.
TEST_F(GroundPlacementTest, APlacementThePreviewAllowsNeverOverwritesANeighbour) {
    constexpr std::int32_t C = 110, R = 40;
    int placed = 0;
    for (const std::int32_t type : {WOODEN_BENCH, SUN_UMBRELLA_2, POND, FENCE_ISO}) {
        for (const bool flip : {false, true}) {
            SCOPED_TRACE(testing::Message() << BuildingsData::getId(type) << " flip " << flip);
            GameStateHolder::currentGameState = GameState::GameScreenNormal;
            frames();
            setDown(SUN_UMBRELLA_2, C, R, true);
            startPlacing(type);
            if (flip)
                tapTool(*ground().buildTools->flipButton);
            // Seven offsets from -9 to 9 each way give 49 places around the umbrella; with 4
            // types, plain and mirrored, that makes at most 392 placements.
            for (std::int32_t dc = -9; dc <= 9; dc += 3) {
                for (std::int32_t dr = -9; dr <= 9; dr += 3) {
                    const Point at = cellPoint(C + dc, R + dr);
                    ground().buildingTobuild->setPosition(static_cast<float>(at.x),
                                                          static_cast<float>(at.y));
                    // The tint is read after a frame has run, so that it belongs to the new
                    // position and not to the previous one.
                    frames();
                    if (ground().buildingTobuild->color() == CameraSprite::TAKEN_TINT)
                        continue;
                    const auto before = cells();
                    tapTool(*ground().buildTools->acceptButton);
                    ++placed;
                    const auto after = cells();
                    for (std::size_t i = 0; i < before.size(); ++i) {
                        // Free cells may change, since the new building goes there. Forbidden
                        // cells hold 0 and not -1, so they are compared as well and have to stay
                        // as they were.
                        if (before[i].typeId != -1) {
                            ASSERT_EQ(after[i].typeId, before[i].typeId) << dc << ", " << dr;
                            ASSERT_EQ(after[i].origin, before[i].origin) << dc << ", " << dr;
                        }
                    }
                }
            }
        }
    }
    // Guards against an empty pass: if the preview were red nearly everywhere, the loop would have
    // compared next to nothing.
    EXPECT_GT(placed, 20);
}

TEST_F(GroundPlacementTest, FootprintsPastTheGridAreRefused) {
    // Column 0, row 90 lies on the ground picture; a 2 × 2 footprint would reach column -1.
    EXPECT_TRUE(taken(FENCE_ISO + 1, 0, 90));  // fence_up, 2 × 2
    // The cell itself is free, so the refusal above comes from the footprint alone.
    EXPECT_FALSE(taken(SMALL_STONE, 0, 90));
    // Row 0 on the open left edge: a footprint two rows high reaches row -1.
    EXPECT_FALSE(ground().isForbidden(90, 0));
    EXPECT_TRUE(taken(FENCE_ISO, 90, 0));
    // One row further the footprint covers rows 0 and 1 and fits.
    EXPECT_FALSE(taken(FENCE_ISO, 90, 1));
}

// At level 0 a position is taken when a forbidden cell lies up to nine cells to its left on the
// screen row. A shift of 8 leaves the water 9 cells away, which is still taken; a shift of 9 makes
// it 10, which is free. At level 1 even the cell right beside the water is free.
TEST_F(GroundPlacementTest, AtLevelZeroForbiddenCellsNineToTheLeftTakeThePosition) {
    // The first dry cell right of the water on one screen row.
    constexpr std::int32_t ROW_SUM = 84 + 60;  // world y 960
    std::int32_t c = 0, r = 0;
    for (std::int32_t x = 0; x < 3000; x += 64) {
        const Point cell = Utils::pixelToGrid(2304 + x, 960);
        c = static_cast<std::int32_t>(cell.x);
        r = static_cast<std::int32_t>(cell.y);
        // The neighbour to the left on the screen has one column more and one row less, so this
        // finds a dry cell with water directly to its left.
        if (!ground().isForbidden(c, r) && ground().isForbidden(c + 1, r - 1))
            break;
    }
    // Cells on one screen row share the sum of column and row. The shifts below keep it too, as
    // they take from the column what they add to the row.
    ASSERT_EQ(c + r, ROW_SUM);
    for (const auto& [level, shift, expected] : std::vector<std::tuple<std::uint32_t, int, bool>>{
             {0, 0, true}, {0, 8, true}, {0, 9, false}, {1, 0, false}}) {
        GameStateHolder::groundBoundrylevel = level;
        EXPECT_EQ(taken(SMALL_STONE, c - shift, r + shift), expected) << level << " " << shift;
    }
}

TEST_F(GroundPlacementTest, TheBridgeStandsOnlyOnItsCellAndNotOverAProp) {
    // The footprint includes river cells, which the bridge may cover from this anchor. One row up
    // or six columns over, the same bridge is refused.
    EXPECT_FALSE(taken(BRIDGE, 84, 77));
    EXPECT_TRUE(taken(BRIDGE, 84, 76));
    EXPECT_TRUE(taken(BRIDGE, 90, 77));
    // A stone on a dry cell of its footprint blocks it.
    std::int32_t dryC = -1, dryR = -1;
    // Looks through the bridge's 7 × 6 footprint; both loops stop at the first dry cell, because
    // dryC is then no longer negative.
    for (std::int32_t c = 78; c <= 84 && dryC < 0; ++c)
        for (std::int32_t r = 72; r <= 77 && dryC < 0; ++r)
            if (!ground().isForbidden(c, r))
                dryC = c, dryR = r;
    ASSERT_GE(dryC, 0);
    setDown(SMALL_STONE, dryC, dryR);
    EXPECT_TRUE(taken(BRIDGE, 84, 77));
}

TEST_F(GroundPlacementTest, ABridgeIsWalkableAndLiftingItGivesTheRiverBack) {
    setDown(BRIDGE, 84, 77);
    for (std::int32_t c = 78; c <= 84; ++c) {
        for (std::int32_t r = 72; r <= 77; ++r) {
            // River cells take the bridge's type too, and 0 in pathFindingData means that the cell
            // can be walked on.
            EXPECT_EQ(ground().buildingsData[c][r].typeId, BRIDGE);
            EXPECT_EQ(ground().pathFindingData[c][r], 0);
        }
    }
    // Has to be set before the tap, because it is in edit mode that a tap lifts the building.
    GameStateHolder::currentGameState = GameState::EditMode;
    const auto& image = *ground().buildingsData[84][77].buildingImage;
    // The deck's middle is opaque.
    tap(stagePointIn(image, {image.width() / 2 / image.scaleX(), image.height() * 0.6f}));
    ASSERT_EQ(GameStateHolder::currentGameState, GameState::EditBuilding);
    int forbidden = 0;
    for (std::int32_t c = 78; c <= 84; ++c) {
        for (std::int32_t r = 72; r <= 77; ++r) {
            const bool wet = ground().isForbidden(c, r);
            forbidden += wet;
            EXPECT_EQ(ground().buildingsData[c][r].typeId, wet ? 0 : -1) << c << ", " << r;
            EXPECT_EQ(ground().pathFindingData[c][r], wet ? 1 : 0) << c << ", " << r;
        }
    }
    // Makes sure the footprint really held river cells, or the loop would have shown nothing about
    // giving them back.
    EXPECT_GT(forbidden, 0);
}

// A build-time-0 decoration pays its price on the right and its XP on the left at once; the
// accept sound plays even over a taken position.
TEST_F(GroundPlacementTest, ADecorationWithoutBuildTimeShowsPriceAndXpAndFinishesAtOnce) {
    constexpr std::int32_t MUSHROOM = 46;  // 100 gold, 10 XP, 1 × 1
    startPlacing(MUSHROOM);
    // Copied before accepting, since the cell and the places of both notifications are worked out
    // from it below.
    const Point anchor{ground().buildingTobuild->x(), ground().buildingTobuild->y()};
    const std::int32_t gold = GameStateHolder::currentGoldAmount();
    const std::uint32_t xp = GameStateHolder::currentXP();
    services.sound.clearCalls();
    tapTool(*ground().buildTools->acceptButton);

    EXPECT_EQ(GameStateHolder::currentGoldAmount(), gold - 100);
    EXPECT_EQ(GameStateHolder::currentXP(), xp + 10);
    const auto [c, r] = Utils::pixelToGrid(anchor.x, anchor.y);
    const GroundTileData& cell =
        ground().buildingsData[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
    EXPECT_EQ(cell.typeId, MUSHROOM);
    EXPECT_EQ(cell.state, GroundTileData::FINISHED);
    EXPECT_EQ(cell.buildingImage->alpha(), 1);
    std::shared_ptr<GoldNotification> price;
    std::shared_ptr<XpNotification> gain;
    // The notifications are looked up among the ground's children. The shared pointers keep them
    // alive, so the parent can still be asked for after they have left the ground.
    for (const auto& child : ground().children()) {
        if (auto g = std::dynamic_pointer_cast<GoldNotification>(child))
            price = g;
        if (auto x = std::dynamic_pointer_cast<XpNotification>(child))
            gain = x;
    }
    ASSERT_TRUE(price && gain);
    EXPECT_EQ(price->amount(), -100);
    EXPECT_EQ(price->label()->color(), AmountNotification::LOSS_COLOR);
    EXPECT_EQ(price->label()->text(), u"-100");
    EXPECT_FLOAT_EQ(price->x(), static_cast<float>(anchor.x + 35));
    EXPECT_EQ(gain->label()->text(), u"+10");
    EXPECT_FLOAT_EQ(gain->x(), static_cast<float>(anchor.x - 35));
    // It rises into place from 30 below and goes within 1.5 s.
    EXPECT_NEAR(gain->y(), anchor.y - 150 + 30, 1);
    frames(100);
    EXPECT_EQ(gain->parent(), nullptr);
    EXPECT_EQ(plays(Sounds::PLACE_BUILDING), 1);

    // The same cell again is taken: red, nothing placed, the sound all the same.
    startPlacing(MUSHROOM);
    EXPECT_EQ(ground().buildingTobuild->color(), CameraSprite::TAKEN_TINT);
    tapTool(*ground().buildTools->acceptButton);
    // Still one price below the starting amount, so the refused accept cost nothing.
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), gold - 100);
    EXPECT_EQ(plays(Sounds::PLACE_BUILDING), 2);
}

}  // namespace
}  // namespace farm
