/*
 * Checks the static queries of BuildingsData against the catalogue's TSV files, against numbers
 * written out in the tests, and against game states set up through GameStateHolder. The record
 * tests walk the ids from 1 up to TOTAL_NUM_BUILDINGS, while the boundary tests ask for id 0,
 * negative ids and ids above 156. The limit test depends on shared static state: the fixture
 * resets it around each test and points B::buildingCount at its own map, so a test decides how
 * many of each building stand. A limit case loads its level first, then sets counts and extras,
 * and only then makes the queries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestServices.h"
#include "catalogue/CatalogueReader.h"
#include "farm/GameError.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"

namespace farm {
namespace {

using B = BuildingsData;
using G = GameStateHolder;

// Ends in a slash, because the tests append bare file names to it.
const std::string CATALOGUE = std::string(FARM_SOURCE_DIR) + "/assets/catalogue/";

// The text expected when a level is missing. The digits are plain ASCII, so widening them one by
// one through the iterator pair gives the same number in UTF-16.
std::u16string levelText(int level) {
    const std::string digits = std::to_string(level);
    return StringsData::fill(StringsData::LEVEL_N_NEEDED, 0,
                             std::u16string(digits.begin(), digits.end()));
}

class BuildingsDataTest : public ::testing::Test {
  protected:
    // The hook is installed after the reset, so nothing the reset does can undo it. It captures
    // the fixture and reads counts when it is called, so a test may replace the whole map later
    // and the next query sees the new numbers. An id that is not in the map counts as 0, because
    // operator[] inserts a zero.
    void SetUp() override {
        test::resetGameState();
        B::buildingCount = [this](std::int32_t id) { return counts[id]; };
    }
    void TearDown() override { test::resetGameState(); }

    std::map<std::int32_t, std::int32_t> counts;
};

// Reaches the record itself, for fields whose getters mix them with other values. Buildings start
// at id 1 and props at id 40, so id 1 is buildingsData[0] and id 40 is propsData[0]. The id must
// be from 1 to 156: id 0 would turn into index -1 and, after the cast, a huge one.
const BuildingRecord& rawRecord(std::int32_t id) {
    return id <= B::NUM_BUILDINGS ? B::buildingsData[static_cast<std::size_t>(id - 1)]
                                  : B::propsData[static_cast<std::size_t>(id - 40)];
}

// The generated tables against the catalogue file they come from, read the way the picture
// generator reads it.
TEST_F(BuildingsDataTest, EveryRecordHoldsTheCatalogueNumbers) {
    const std::vector<catalogue::BuildingRow> rows =
        catalogue::readBuildings(CATALOGUE + "buildings.tsv");
    // Stops the test here if rows are missing, since the loop below checks just the rows that were
    // read and would pass on an empty list.
    ASSERT_EQ(rows.size(), 156u);
    for (const auto& e : rows) {
        SCOPED_TRACE(std::to_string(e.id) + " " + e.key);
        EXPECT_EQ(B::getId(e.id), e.key);
        EXPECT_EQ(B::getBuildingBuildTime(e.id), e.buildTime);
        EXPECT_EQ(B::getBuildingCost(e.id), e.gold);
        EXPECT_EQ(B::getBuildingRainbow(e.id), e.rainbow);
        EXPECT_EQ(B::getBuildingXP(e.id), e.buildXp);
        EXPECT_EQ(B::getBuildingLevelCap(e.id), e.levelCap);
        EXPECT_EQ(B::getBuildingGoldYieldAmount(e.id), e.goldYield);
        EXPECT_EQ(B::getBuildingXpYieldAmount(e.id), e.xpYeild);
        // Both durations are compared with the same column: a building has one period, shared by
        // its gold and its experience.
        EXPECT_EQ(B::getBuildingXpYieldDuration(e.id), e.yeildDuration);
        EXPECT_EQ(B::getBuildingGoldYieldDuration(e.id), e.yeildDuration);
        EXPECT_EQ(B::getBuildingSize(e.id), (Point{double(e.sizeX), double(e.sizeY)}));
        // The corrections are read from the record because getPivot returns them already combined
        // with a picture's size.
        EXPECT_EQ(rawRecord(e.id).pivotXfineTune, e.pivotXfineTune);
        EXPECT_EQ(rawRecord(e.id).pivotYfineTune, e.pivotYfineTune);
        EXPECT_FALSE(B::getBuildingName(e.id).empty());
        // The description must be empty exactly for keys that begin with "coin_". Searching
        // backwards from position 0 can match only at the very start, so a key with "coin_"
        // further in does not count.
        EXPECT_EQ(B::getBuildingDescription(e.id).empty(), e.key.rfind("coin_", 0) == 0);
    }
}

// These pairs are written out by hand. The comparison above would accept a changed number as long
// as the file and the tables changed together; this one would not.
TEST_F(BuildingsDataTest, FixedAnchorCorrections) {
    const std::map<std::string, std::pair<int, int>> fixed = {
        {"garden", {0, -8}},
        {"worker_house", {6, 3}},
        {"worker_rainbow_house", {6, 3}},
        {"worker_house_red", {6, 3}},
        {"worker_house_blue", {6, 3}},
        {"tree_1", {-31, 15}},
        {"tree_2", {-31, 15}},
        {"cow", {66, 17}},
        {"picnic_stuff", {70, 35}},
        {"pond", {118, 45}},
    };
    for (std::int32_t id = 1; id < B::TOTAL_NUM_BUILDINGS; ++id) {
        const BuildingRecord& r = rawRecord(id);
        if (const auto it = fixed.find(B::getId(id)); it != fixed.end()) {
            EXPECT_EQ(std::make_pair(r.pivotXfineTune, r.pivotYfineTune), it->second)
                << B::getId(id);
        }
    }
}

// The image's width less the footprint's 32 units a column, its height, then the correction.
TEST_F(BuildingsDataTest, AnchorOfAPictureOfAGivenSize) {
    // Worked through for id 1, which is four columns wide: 140 - 128 + 0 = 12 across and 90 - 8 =
    // 82 down. Id 128 gives 106 and 137, and id 119 gives 230 and 295.
    EXPECT_EQ(B::getPivot(1, {140, 90}), (Point{140 - 4 * 32 + 0, 90 - 8}));
    EXPECT_EQ(B::getPivot(128, {200, 120}), (Point{200 - 5 * 32 + 66, 120 + 17}));
    EXPECT_EQ(B::getPivot(119, {400, 250}), (Point{400 - 9 * 32 + 118, 250 + 45}));
    EXPECT_EQ(B::getPivot(0, {64, 32}), (Point{32, 32}));  // no correction
    // An id below zero has size 0 by 0 and no correction, so nothing is taken off and the
    // picture's own size comes back.
    EXPECT_EQ(B::getPivot(-1, {64, 32}), (Point{64, 32}));
    EXPECT_THROW(B::getPivot(157, {64, 32}), GameError);
}

TEST_F(BuildingsDataTest, TheForbiddenAreaMarker) {
    EXPECT_EQ(B::getId(0), "forbidden_area");
    EXPECT_EQ(B::getBuildingName(0), u"forbiden_area");
    EXPECT_EQ(B::getBuildingDescription(0), u"forbidden_area");
    EXPECT_EQ(B::getBuildingTextureName(0), "debug_tile_txt");
    EXPECT_EQ(B::getBuildingIconTextureName(0), "debug_tile_txt");
    EXPECT_EQ(B::getBuildingSize(0), (Point{1, 1}));
    EXPECT_EQ(B::getBuildingCost(0) + B::getBuildingRainbow(0) + B::getBuildingXP(0) +
                  B::getBuildingBuildTime(0) + B::getBuildingLevelCap(0) +
                  B::getBuildingGoldYieldAmount(0) + B::getBuildingXpYieldAmount(0) +
                  B::getBuildingXpYieldDuration(0),
              0);
    EXPECT_EQ(B::getQuestId(0), -1);
    // Level 1 with no gold and no workers is the poorest state used here, and even then the marker
    // counts as available and has no text to show.
    test::loadLevel(1, 0, 0);
    EXPECT_FALSE(B::isLimited(0));
    EXPECT_TRUE(B::getLimitText(0).empty());
}

// Negative ids are treated in two ways. The key, the description, the size, the cost and the
// errand number come back empty, zero or -1, while the name, the texture and the icon throw.
TEST_F(BuildingsDataTest, IdsOutsideTheCatalogue) {
    EXPECT_EQ(B::getId(-1), "");
    EXPECT_EQ(B::getBuildingDescription(-1), u"");
    EXPECT_EQ(B::getBuildingSize(-1), (Point{0, 0}));
    EXPECT_EQ(B::getBuildingCost(-1), 0);
    EXPECT_EQ(B::getQuestId(-1), -1);
    // Written out as try and catch because the message is compared too. ADD_FAILURE is reached
    // only if the call returns normally.
    try {
        B::getBuildingTextureName(-1);
        ADD_FAILURE() << "id -1 accepted";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "invalid building id passed to function: getBuildingTextureName");
    }
    EXPECT_THROW(B::getBuildingName(-1), GameError);
    EXPECT_THROW(B::getBuildingIconTextureName(-1), GameError);
    // No record lies above 156: every operation names the id instead of reading past the table.
    for (std::int32_t id : {157, 1000, 2147483647}) {
        // 157 is the first id past the table, and 2147483647 is the largest a 32-bit id can hold,
        // so a range check that first added to the id would overflow on it.
        try {
            B::getBuildingCost(id);
            ADD_FAILURE() << id << " accepted";
        } catch (const GameError& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos)
                << e.what();
        }
        EXPECT_THROW(B::getId(id), GameError);
        EXPECT_THROW(B::getBuildingSize(id), GameError);
        EXPECT_THROW(B::isLimited(id), GameError);
        EXPECT_THROW(B::getQuestId(id), GameError);
    }
}

// A picture name is built from the key, and the icon shares it unless the key is listed as an
// exception. The loop collects the keys whose icon differs, and the end compares them with the
// list in the file.
TEST_F(BuildingsDataTest, TextureAndIconNamesOfEveryId) {
    const std::map<std::string, std::string> icons = {
        {"milk_bucket", "prop_milk_bucket_icon_txt"},
        {"bucket", "prop_bucket_icon_txt"},
        {"eggs", "prop_eggs_icon_txt"},
        {"chair_red", "prop_chair_red_txt"},
        {"garden", "building_garden_txt"},
        {"chicken", "prop_chicken_icon_txt"},
        {"small_stone_5", "prop_small_stone_5_icon_txt"},
        {"mushroom_3_red", "prop_mushroom_3_red_txt"},
    };
    std::set<std::string> ownIcons;
    for (std::int32_t id = 1; id < B::TOTAL_NUM_BUILDINGS; ++id) {
        const std::string key = B::getId(id);
        // Ids up to 39 are buildings and the rest are props, which decides the prefix. Id 39
        // therefore gives "building_" and id 40 "prop_".
        const std::string texture = (id <= 39 ? "building_" : "prop_") + key + "_txt";
        EXPECT_EQ(B::getBuildingTextureName(id), texture);
        const std::string icon = B::getBuildingIconTextureName(id);
        if (icon != texture) {
            ownIcons.insert(key);
            EXPECT_EQ(icon, "prop_" + key + "_icon_txt") << "only exact keys have their own icon";
        }
        if (const auto it = icons.find(key); it != icons.end()) {
            EXPECT_EQ(icon, it->second);
        }
    }
    const std::vector<std::string> listed =
        catalogue::readIconExceptions(CATALOGUE + "icon_exceptions.tsv");
    // Comparing whole sets works in both directions: a listed key without an icon of its own
    // fails, and so does an unlisted key that has one.
    EXPECT_EQ(ownIcons, std::set<std::string>(listed.begin(), listed.end()));
}

// Keys that hold more than one fragment, or fragments of several words, where the order of the
// rule decides; and keys no errand asks for.
TEST_F(BuildingsDataTest, QuestTargetsFirstFragmentWins) {
    // Several keys contain another key of this list. "game_box" also holds "box" but must give 70,
    // not 36, and "seed_storage" holds "storage" but must give 59, not 58. The longer fragment
    // therefore has to be tried before the shorter one.
    const std::map<std::string, std::int32_t> targets = {
        {"game_box", 70},
        {"box", 36},
        {"milk_bucket", 42},
        {"bucket", 37},
        {"greenhouse_advance", 66},
        {"greenhouse", 57},
        {"seed_storage", 59},
        {"storage", 58},
        {"worker_house_blue", 51},
        {"worker_rainbow_house", 69},
        {"worker_dorm", 53},
        {"worker", 69},
        {"garden", 52},
        {"small_stone_1", 15},
        {"big_stone_4", 16},
        {"stone_pavement_2", 23},
        {"fence_door_close2_red", 21},
        {"mushroom_2_blue", 17},
        {"sun_umbrella_1_red", 50},
        {"dog_house", 39},
        {"dog_food", 40},
        {"hen", 41},
        {"chicken", 44},
    };
    const char* none[] = {"fountain_1",   "fountain_2",  "lake",      "soda",
                          "stool_silver", "stool_brown", "stool_red", "grass_cutter",
                          "picnic_stuff", "pit",         "gift"};
    std::map<std::string, std::int32_t> byKey;
    for (std::int32_t id = 1; id < B::TOTAL_NUM_BUILDINGS; ++id)
        byKey[B::getId(id)] = B::getQuestId(id);
    // at() throws for a key that no record has, so a misspelt or renamed key fails the test
    // instead of being added with a zero.
    for (const auto& [key, target] : targets)
        EXPECT_EQ(byKey.at(key), target) << key;
    for (const char* key : none)
        EXPECT_EQ(byKey.at(key), -1) << key;
    // The tail of the table has no errands. In the limit cases below, 149 is an upgrade, 152 a
    // seed and 155 a coin pack.
    for (std::int32_t id = 140; id <= 156; ++id)
        EXPECT_EQ(B::getQuestId(id), -1) << id;
}

TEST_F(BuildingsDataTest, FlagsOfTheTypes) {
    // Each string gathers the ids in ascending order with a space after each, so one comparison
    // covers the whole table and a failure prints the complete list. An id that gains or loses a
    // flag has to be changed here as well.
    std::string traversal, single, fixedInPlace, animated;
    for (std::int32_t id = 0; id < B::TOTAL_NUM_BUILDINGS; ++id) {
        if (B::isTraversal(id))
            traversal += std::to_string(id) + " ";
        if (!B::isDuplicable(id))
            single += std::to_string(id) + " ";
        if (!B::isRemovable(id))
            fixedInPlace += std::to_string(id) + " ";
        if (B::isAnimated(id))
            animated += std::to_string(id) + " ";
    }
    EXPECT_EQ(traversal, "34 78 79 80 ");
    EXPECT_EQ(single, "5 29 30 33 34 35 37 38 39 50 62 63 ");
    EXPECT_EQ(fixedInPlace, "2 31 36 ");
    EXPECT_EQ(animated, "93 111 112 119 128 129 ");
    // The expression is false only if all four flags have their ordinary values: not traversal,
    // duplicable, removable and not animated. Id -1 must give these values too, without throwing.
    for (std::int32_t id : {-1, 0, 40})
        EXPECT_FALSE(B::isTraversal(id) || !B::isDuplicable(id) || !B::isRemovable(id) ||
                     B::isAnimated(id))
            << id;
}

TEST_F(BuildingsDataTest, WorkerHousingOfTheTypes) {
    std::map<WorkerHousing, std::string> ids;
    // Starts at -1 so that the negative id and the marker are shown to house nobody. A kind that
    // no id has reads as an empty string below, because operator[] creates it.
    for (std::int32_t id = -1; id < B::TOTAL_NUM_BUILDINGS; ++id) {
        if (const WorkerHousing housing = B::getWorkerHousing(id); housing != WorkerHousing::None)
            ids[housing] += std::to_string(id) + " ";
    }
    EXPECT_EQ(ids[WorkerHousing::House], "2 31 36 ");
    EXPECT_EQ(ids[WorkerHousing::RainbowHouse], "3 ");
    EXPECT_EQ(ids[WorkerHousing::Dorm], "39 ");
}

// Availability and its explanation are two separate queries, and some cases expect them to
// disagree, so each case states both results.
TEST_F(BuildingsDataTest, LimitsAndTheirTextsInRuleOrder) {
    // One state and its expected answers. The level, the gold and the workers go to loadLevel,
    // counts replaces the fixture's map, and setUp, which may be empty, runs last for whatever the
    // other fields cannot express.
    struct Case {
        const char* what;
        std::int32_t id;
        int level, gold, workers;
        std::map<std::int32_t, std::int32_t> counts;
        std::function<void()> setUp;
        bool limited;
        std::u16string text;
    };
    const std::u16string none;
    const std::u16string coin(StringsData::COIN_NEEDED), rainbow(StringsData::RAINBOW_NEEDED),
        worker(StringsData::WORKER_NEEDED), house(StringsData::WORKER_HOUSE_NEEDED),
        owned(StringsData::ALREADY_PURCHASED);
    // Returns a function rather than adding the houses at once, because they must be added after
    // the case's level has been loaded. The number is captured by value, so it outlives this call.
    const auto houses = [](std::uint32_t n) { return [n] { G::addWorkerHouse(n); }; };
    // Most rules are tried on both sides of their edge. Id 1 costs 20, so 20 gold is enough and 19
    // is not. Spending 10 rainbows leaves just the price of id 3, and spending 11 leaves too few.
    // Worker houses are weighed against the level: at level 3 two still allow another, while three
    // ask for level 4. At level 10 nine plain and one red reach the limit together, but the text
    // looks at the nine plain ones and stays empty; ten plain ones give the text for level 11.
    const std::vector<Case> cases = {
        {"level cap equal to the level is enough", 4, 5, 500, 1, {}, {}, false, none},
        {"one level short", 4, 4, 500, 1, {}, {}, true, levelText(5)},
        {"level before gold", 4, 4, 0, 1, {}, {}, true, levelText(5)},
        {"gold equal to the price is enough", 1, 1, 20, 2, {}, {}, false, none},
        {"gold short", 1, 1, 19, 2, {}, {}, true, coin},
        {"rainbows short", 3, 2, 0, 1, {}, [] { G::spendRainbow(11); }, true, rainbow},
        {"rainbows exactly enough", 3, 2, 0, 1, {}, [] { G::spendRainbow(10); }, false, none},
        {"a garden per worker", 1, 1, 20, 2, {{1, 2}}, {}, true, worker},
        {"a further garden with a spare worker", 1, 1, 20, 3, {{1, 2}}, {}, false, none},
        {"a worker needs room", 40, 2, 100, 2, {}, houses(1), true, house},
        {"a worker with room", 40, 2, 100, 1, {}, houses(1), false, none},
        {"a dorm houses six", 40, 19, 100, 6, {}, [] { G::addWorkerDorm(); }, true, house},
        {"rainbow houses count",
         40,
         19,
         100,
         3,
         {},
         [] { G::addWorkerRainbowHouse(2); },
         false,
         none},
        {"three houses at level 3, one still building",
         2,
         3,
         500,
         1,
         {{2, 3}},
         {},
         true,
         levelText(4)},
        {"two houses at level 3", 2, 3, 500, 1, {{2, 2}}, {}, false, none},
        // The availability rule counts every kind, the text rule the plain house alone.
        {"plain house at level 10 with 9 + 1", 2, 10, 5000, 1, {{2, 9}, {31, 1}}, {}, true, none},
        {"red house at level 10 with 9 + 1", 31, 10, 5000, 1, {{2, 9}, {31, 1}}, {}, true, none},
        {"red house, gold short", 31, 10, 100, 1, {{2, 9}, {31, 1}}, {}, true, coin},
        {"blue house at level 15 with 14 + 1", 36, 15, 5000, 1, {{2, 14}, {36, 1}}, {}, true, none},
        {"plain house at level 10 with 10", 2, 10, 5000, 1, {{2, 10}}, {}, true, levelText(11)},
        {"the rainbow house is not a worker house", 3, 2, 0, 1, {{2, 5}}, {}, false, none},
        {"a second main house, the first still building", 5, 6, 400, 1, {{5, 1}}, {}, true, owned},
        {"a second fence", 7, 5, 60, 1, {{7, 4}}, {}, false, none},
        {"a bought upgrade", 149, 16, 0, 1, {}, [] { G::UPGRADE_TULIPA = true; }, true, owned},
        {"an upgrade not bought",
         149,
         16,
         0,
         1,
         {},
         [] { G::UPGRADE_PAPITAL = true; },
         false,
         none},
        {"a bought seed",
         152,
         7,
         0,
         1,
         {},
         [] {
             // Rainbows are added first so that a shortage of them is not what limits the seed;
             // the reason expected is that it is already owned.
             G::adddRainbow(10);
             G::SEED_WHITE_ROSE = true;
         },
         true,
         owned},
        {"seed storage is no seed",
         35,
         14,
         3500,
         1,
         {},
         [] {
             // The flags of two real seeds are set to show that they have no effect on id 35,
             // although its name speaks of seeds too.
             G::SEED_VIOLET = true;
             G::SEED_GERBERA = true;
         },
         false,
         none},
        {"the gift once", 139, 20, 200000, 1, {}, [] { G::setPrizePurchased(true); }, true, owned},
        {"coin packs need no level", 155, 1, 0, 1, {}, {}, false, none},
    };
    for (const Case& c : cases) {
        // The order matters: setUp spends from, or adds to, the state that loadLevel lays down.
        // Cases also rely on loadLevel clearing the flags of the case before, since id 149 is
        // owned in one case and must be free again in the next.
        test::loadLevel(c.level, c.gold, static_cast<std::uint32_t>(c.workers));
        counts = c.counts;
        if (c.setUp)
            c.setUp();
        EXPECT_EQ(B::isLimited(c.id), c.limited) << c.what;
        EXPECT_EQ(B::getLimitText(c.id), c.text) << c.what;
    }
}

}  // namespace
}  // namespace farm
