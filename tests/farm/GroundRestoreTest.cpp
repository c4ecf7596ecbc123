/*
 * Loads grounds from save text and checks the cells, the buildings' states and what is caught up
 * for the time away. groundText turns records into text, loadFromString puts them on a ground
 * owned by the test, and anchors reads them back, so a farm can go round twice and be compared.
 * Start times are set relative to the fake clock, and later thresholds are reached by advancing it
 * and running frames. A callback that should hear of buildings finished during loading has to be
 * set before it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "WorldFixture.h"
#include "farm/WorldCallbacks.h"
#include "farm/display/AlphaMask.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

constexpr std::int32_t WORKER_HOUSE = 2;  // 2 hours to build, 100 XP
constexpr std::int32_t STORAGE = 32;      // XP 200 every 8 hours
constexpr std::int32_t SHOP = 33;         // 5 hours to build, 500 XP
constexpr double HOUR = 3600 * 1000.0;

struct Record {
    std::int32_t column, row, typeId;
    bool flip;
    double startTime;
    std::uint32_t state;
};

// Writes the ground's x and y and two zeros, then nine values and an empty one for each record, so
// a record ends in two semicolons. The last three values stay zero.
std::u16string groundText(const std::vector<Record>& records) {
    std::ostringstream text;
    text << "-100;-50;0;0;";
    for (const Record& r : records) {
        // The cast keeps the start time exact: a double streamed with the default precision has
        // six digits, so 1234567 would come out as 1.23457e+06.
        text << r.column << ';' << r.row << ';' << r.typeId << ';' << (r.flip ? 1 : 0) << ';'
             << static_cast<std::int64_t>(r.startTime) << ';' << r.state << ";0;0;0;;";
    }
    const std::string s = text.str();
    // Widens each char on its own, which is enough for the digits, signs and semicolons written
    // here.
    return {s.begin(), s.end()};
}

// The ground's text as the save writes it: every anchor but the forbidden area.
std::vector<Record> anchors(const Ground& ground) {
    // The result is in grid order, by column and then by row, whatever the order in the text:
    // records at columns 100, 110, 95 and 96 come back as 95, 96, 100 and 110.
    std::vector<Record> out;
    for (std::int32_t c = 0; c < Ground::GRID; ++c)
        for (std::int32_t r = 0; r < Ground::GRID; ++r) {
            const GroundTileData& cell = ground.buildingsData[c][r];
            // A building fills several cells but has one origin, so it is listed once. Forbidden
            // cells hold type 0 and free ones -1, and both fail the second condition.
            if (cell.origin && cell.typeId > 0)
                out.push_back({c, r, cell.typeId, cell.flip, cell.startTime, cell.state});
        }
    return out;
}

class GroundRestoreTest : public test::WorldFixture {
  protected:
    // The game without its farm, and a ground of the test's own.
    void bareGround() {
        // Fills the fixture's own stage and game, so that its taps and frames reach this ground.
        stage = scene::Stage::create(960, 640);
        game = FarmGame::create(stage->juggler(), 1.5);
        stage->addChild(game);
        own = Ground::create();
        game->addChild(own);
        GameStateHolder::groundBoundrylevel = 3;
    }
    void dropGround() {
        // The game and the test each hold a reference, and both are given up before a second
        // ground takes the place.
        own->removeFromParent();
        own.reset();
    }
    std::shared_ptr<Ground> own;
};

TEST_F(GroundRestoreTest, AFarmReadBackFromItsRecordsHasTheSameCells) {
    bareGround();
    const double now = services.clock.nowMs();
    // No threshold has passed yet: the shop is 1 hour into its 5 and the storage at the start of
    // its 8, so loading leaves the states as they are written.
    const std::vector<Record> farm = {
        {100, 40, SHOP, true, now - HOUR, GroundTileData::IN_PROGRESS},
        {110, 60, STORAGE, false, now, GroundTileData::FINISHED},
        {95, 50, 8, true, 0, GroundTileData::FINISHED},
        {96, 50, 41, false, 0, GroundTileData::FINISHED}};
    own->loadFromString(groundText(farm));
    // Both sides of the comparison come from anchors and so share the grid order. The list above
    // is ordered differently, which is why just its size is compared.
    const std::vector<Record> first = anchors(*own);
    std::vector<std::vector<std::int32_t>> types;
    // Copies the type of every cell, footprints included, before the ground is dropped; the
    // anchors alone would not show a footprint laid out differently.
    for (const auto& column : own->buildingsData) {
        types.emplace_back();
        for (const GroundTileData& cell : column)
            types.back().push_back(cell.typeId);
    }
    dropGround();
    own = Ground::create();
    game->addChild(own);
    own->loadFromString(groundText(first));
    const std::vector<Record> second = anchors(*own);
    ASSERT_EQ(second.size(), farm.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        const Record& a = first[i];
        const Record& b = second[i];
        EXPECT_EQ(std::tie(a.column, a.row, a.typeId, a.flip, a.state),
                  std::tie(b.column, b.row, b.typeId, b.flip, b.state));
        EXPECT_EQ(a.startTime, b.startTime);
    }
    for (std::int32_t c = 0; c < Ground::GRID; ++c)
        for (std::int32_t r = 0; r < Ground::GRID; ++r)
            ASSERT_EQ(own->buildingsData[c][r].typeId, types[c][r]) << c << ", " << r;
    EXPECT_FLOAT_EQ(own->x(), -100);
    EXPECT_FLOAT_EQ(own->y(), -50);
}

TEST_F(GroundRestoreTest, BadRecordsAreSkippedAndNothingIsWrittenOutOfBounds) {
    bareGround();
    // Ten records, of which two are kept. A bad record must not end the reading: the good stone at
    // 96;50 comes after six refused ones. The crop is the eighth value of a record, here 99.
    const std::u16string text =
        u"0;0;0;0;"
        u"200;10;41;0;0;2;0;0;0;;"   // cell past the grid
        u"100;40;999;0;0;2;0;0;0;;"  // no such type
        u"1;90;8;0;0;2;0;0;0;;"      // fine: 1 × 2 at the top row edge
        u"0;90;66;0;0;2;0;0;0;;"     // a 3 × 3 stone reaching column -2
        u"100;x;41;0;0;2;0;0;0;;"    // not a number
        u"101;41;1;0;0;2;0;99;0;;"   // a garden with no such crop
        u"102;42;41;0;0;7;0;0;0;;"   // no such state
        u"96;50;41;0;0;2;0;0;0;;"    // fine
        u"96;50;42;0;0;2;0;0;0;;"    // on top of the one before
        u"97;51;41;0;0";             // cut short
    testing::internal::CaptureStderr();
    own->loadFromString(text);
    const std::string errors = testing::internal::GetCapturedStderr();
    const auto kept = anchors(*own);
    ASSERT_EQ(kept.size(), 2u);
    // Grid order again: the fence in column 1, then the stone in column 96. Of the two records for
    // one cell the earlier wins, so type 42 is missing.
    EXPECT_EQ(kept[0].typeId, 8);
    EXPECT_EQ(kept[1].typeId, 41);
    EXPECT_NE(errors.find("not a number"), std::string::npos);
    EXPECT_NE(errors.find("footprint"), std::string::npos);
    EXPECT_NE(errors.find("overlaps"), std::string::npos);
}

// A farm left for a week: what was building is finished, with its XP and quest count; what
// yields has its yield waiting, and a tap collects it.
TEST_F(GroundRestoreTest, AWeekAwayFinishesConstructionsAndRaisesYields) {
    bareGround();
    std::vector<std::int32_t> built;
    // Set before loading because the catching up happens there: no frame runs between
    // loadFromString and the checks.
    WorldCallbacks::buildingBuilt = [&built](std::int32_t type) { built.push_back(type); };
    const double now = services.clock.nowMs();
    const double week = 7 * 24 * HOUR;
    own->loadFromString(
        groundText({{100, 40, WORKER_HOUSE, false, now - week, GroundTileData::IN_PROGRESS},
                    {110, 60, STORAGE, false, now - week, GroundTileData::FINISHED},
                    {120, 60, STORAGE, false, now - week, GroundTileData::YIELD}}));
    // The storages are not reported, as a yield falling due is no finished construction.
    EXPECT_EQ(built, std::vector<std::int32_t>{WORKER_HOUSE});
    // The house's XP is paid during loading, while the 200 XP of each storage wait for the tap.
    EXPECT_EQ(GameStateHolder::currentXP(), 100u);
    EXPECT_EQ(GameStateHolder::numWorkerHouses(), 1u);
    EXPECT_EQ(own->buildingsData[100][40].state, GroundTileData::FINISHED);
    EXPECT_EQ(own->buildingsData[100][40].buildingImage->alpha(), 1);
    // The storage finished earlier raised its yield; the one restored waiting shows no marker.
    EXPECT_EQ(own->buildingsData[110][60].state, GroundTileData::YIELD);
    EXPECT_TRUE(own->buildingsData[110][60].yieldNotification);
    EXPECT_FALSE(own->buildingsData[120][60].yieldNotification);

    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    for (const std::int32_t column : {110, 120}) {
        const auto& image = *own->buildingsData[column][60].buildingImage;
        const AlphaMask& mask = AlphaMask::of(BuildingsData::getBuildingTextureName(STORAGE));
        const float x = static_cast<float>(mask.width()) / 2;
        const float y = static_cast<float>(mask.height()) * 0.6f;
        // Makes sure the tap lands on the picture; a miss would otherwise look like a yield that
        // cannot be collected.
        ASSERT_TRUE(mask.opaqueAt(static_cast<int>(x), static_cast<int>(y)));
        // Read again in each pass, since the first tap raises it: 100 before the first, 300 before
        // the second.
        const std::uint32_t xp = GameStateHolder::currentXP();
        tap(stagePointIn(image, {x, y}));
        EXPECT_EQ(GameStateHolder::currentXP(), xp + 200) << column;
        EXPECT_EQ(own->buildingsData[column][60].state, GroundTileData::FINISHED);
        // The next 8 hours count from the moment of collecting, not from the time the yield fell
        // due.
        EXPECT_EQ(own->buildingsData[column][60].startTime, services.clock.nowMs());
        EXPECT_FALSE(own->buildingsData[column][60].yieldNotification);
    }
}

TEST_F(GroundRestoreTest, ThresholdsAreReachedAtExactlyTheirTimeAndTheCheckSurvivesAnError) {
    bareGround();
    const double now = services.clock.nowMs();
    // The second shop starts an hour after the first, so they are due 5 and 6 hours from now, in
    // separate runs of the check.
    own->loadFromString(
        groundText({{100, 40, SHOP, false, now, GroundTileData::IN_PROGRESS},
                    {110, 40, SHOP + 0, false, now + HOUR, GroundTileData::IN_PROGRESS}}));
    int calls = 0;
    WorldCallbacks::buildingBuilt = [&calls](std::int32_t) {
        // Counted before the throw, so a call that fails is counted too.
        ++calls;
        throw std::runtime_error("a quest broke");
    };
    services.clock.advance(5 * HOUR - 1);
    // One millisecond short of the 5 hours. Running frames does not move this clock, or the shop
    // would be finished here.
    frames(310);
    EXPECT_EQ(own->buildingsData[100][40].state, GroundTileData::IN_PROGRESS);
    services.clock.advance(1);
    testing::internal::CaptureStderr();
    frames(310);
    // Exactly 5 hours is enough, and the shop stays finished although the callback threw.
    EXPECT_EQ(own->buildingsData[100][40].state, GroundTileData::FINISHED);
    // The run that threw ended; the next runs go on and finish the second.
    services.clock.advance(HOUR);
    frames(310);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(own->buildingsData[110][40].state, GroundTileData::FINISHED);
    // One call for each shop: the one whose callback failed is not reported again by the later
    // runs.
    EXPECT_EQ(calls, 2);
}

TEST_F(GroundRestoreTest, InstantBuildingReportsWhetherItFinishedAnything) {
    bareGround();
    own->loadFromString(
        groundText({{100, 40, SHOP, false, services.clock.nowMs(), GroundTileData::IN_PROGRESS}}));
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    bool shown = false;
    // The callback gets true for a crop, so shown becomes true when the sidebar opens for a
    // building.
    WorldCallbacks::showInfoSidebar = [&shown](bool crop) { shown = !crop; };
    const auto& image = *own->buildingsData[100][40].buildingImage;
    const AlphaMask& mask = AlphaMask::of(BuildingsData::getBuildingTextureName(SHOP));
    // buildCurrentBuildingInstantly takes no argument, so this tap is what chooses the building it
    // works on.
    tap(stagePointIn(
        image, {static_cast<float>(mask.width()) / 2, static_cast<float>(mask.height()) * 0.6f}));
    ASSERT_TRUE(shown);
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::ShowInfo);
    const std::uint32_t xp = GameStateHolder::currentXP();
    EXPECT_TRUE(own->buildCurrentBuildingInstantly());
    EXPECT_EQ(GameStateHolder::currentXP(), xp + 500);
    // Nothing is left to finish, so the second call returns false and the 500 XP are not paid
    // twice.
    EXPECT_FALSE(own->buildCurrentBuildingInstantly());
    EXPECT_EQ(GameStateHolder::currentXP(), xp + 500);
}

}  // namespace
}  // namespace farm
