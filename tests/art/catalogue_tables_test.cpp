// The catalogue tables in assets/catalogue/: complete, consistent, and read with clear errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>

#include "catalogue/CatalogueReader.h"

namespace {

// Ends in a slash so that the tests can append a bare file name.
const std::string CATALOGUE = std::string(FARM_SOURCE_DIR) + "/assets/catalogue/";

// The lambda takes unsigned char because std::toupper is undefined for the negative values a plain
// char can hold.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Searching backwards from position 0 tests only the start of the string.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// GoogleTest builds a new fixture for each test, so both tables are read afresh and no test sees
// another's changes. An exception from a reader fails the test before its body runs.
class CatalogueTables : public ::testing::Test {
  protected:
    std::vector<catalogue::BuildingRow> buildings =
        catalogue::readBuildings(CATALOGUE + "buildings.tsv");
    std::vector<catalogue::CropRow> crops = catalogue::readCrops(CATALOGUE + "crops.tsv");

    // Finds a row by its key, which must be in the table. ASSERT macros need a function returning
    // void, hence EXPECT. The reference points into buildings and lasts as long as the fixture.
    const catalogue::BuildingRow& byKey(const std::string& key) const {
        auto it = std::find_if(buildings.begin(), buildings.end(),
                               [&](const catalogue::BuildingRow& b) { return b.key == key; });
        EXPECT_NE(it, buildings.end()) << key;
        return *it;
    }
};

TEST_F(CatalogueTables, BuildingIdsRunFromOneTo156InOrderWithUniqueKeys) {
    ASSERT_EQ(buildings.size(), 156u);
    std::set<std::string> keys;
    for (size_t i = 0; i < buildings.size(); ++i) {
        // Ids are positions plus one: the first row has id 1 and the last id 156.
        EXPECT_EQ(buildings[i].id, static_cast<int>(i) + 1);
        EXPECT_TRUE(keys.insert(buildings[i].key).second) << "duplicate key " << buildings[i].key;
    }
}

TEST_F(CatalogueTables, BuildingRecordsKeepTheStatedInvariants) {
    for (const auto& b : buildings) {
        SCOPED_TRACE(b.key);
        bool hasYield = b.goldYield > 0 || b.xpYeild > 0;
        // A duration is set exactly when the row yields something, and the next check allows gold
        // or xp, not both.
        EXPECT_EQ(b.yeildDuration > 0, hasYield);
        EXPECT_FALSE(b.goldYield > 0 && b.xpYeild > 0);
        // At most one of the two may be above zero; a row with zero in both passes.
        EXPECT_FALSE(b.gold > 0 && b.rainbow > 0);
        if (startsWith(b.key, "coin_")) {
            EXPECT_EQ(b.levelCap, 0);
        } else {
            EXPECT_GE(b.levelCap, 1);
        }
        // These limits are values that rows really reach: -31 at tree_1, 118 and 45 at pond, -8 at
        // garden. A new row with a correction beyond them needs the limits widened.
        EXPECT_GE(b.pivotXfineTune, -31);
        EXPECT_LE(b.pivotXfineTune, 118);
        EXPECT_GE(b.pivotYfineTune, -8);
        EXPECT_LE(b.pivotYfineTune, 45);
    }
}

// Pins a sample of rows to exact values, since the range checks above let a wrong value pass as
// long as it stays within the limits.
TEST_F(CatalogueTables, TellingRowsHoldTheirIdsSizesAndAnchorCorrections) {
    struct Row {
        const char* key;
        int id, sizeX, sizeY, fx, fy;
    };
    // The order is free because rows are looked up by key. pond, for example, must have id 119,
    // size 9 by 8 and corrections 118 and 45.
    const Row rows[] = {
        {"garden", 1, 4, 4, 0, -8},
        {"worker_house", 2, 5, 5, 6, 3},
        {"worker_rainbow_house", 3, 5, 5, 6, 3},
        {"worker_house_red", 31, 5, 5, 6, 3},
        {"worker_house_blue", 36, 5, 5, 6, 3},
        {"tree_1", 81, 2, 2, -31, 15},
        {"tree_2", 82, 2, 2, -31, 15},
        {"cow", 128, 5, 4, 66, 17},
        {"picnic_stuff", 137, 6, 6, 70, 35},
        {"pond", 119, 9, 8, 118, 45},
        {"fence_iso_red", 16, 1, 2, 0, 0},
        {"fence_door_close", 19, 1, 2, 0, 0},
        {"fence_door_close2_red", 27, 1, 1, 0, 0},
        {"fence_side_blue", 14, 2, 2, 0, 0},
        {"office", 37, 11, 13, 0, 0},
        {"worker", 40, 1, 1, 0, 0},
        {"small_stone_5", 45, 1, 2, 0, 0},
        {"gift", 139, 1, 1, 0, 0},
        {"upgrade_papital", 140, 5, 5, 0, 0},
        {"coin_5000", 156, 5, 5, 0, 0},
    };
    for (const Row& r : rows) {
        const auto& b = byKey(r.key);
        SCOPED_TRACE(r.key);
        EXPECT_EQ(b.id, r.id);
        EXPECT_EQ(b.sizeX, r.sizeX);
        EXPECT_EQ(b.sizeY, r.sizeY);
        EXPECT_EQ(b.pivotXfineTune, r.fx);
        EXPECT_EQ(b.pivotYfineTune, r.fy);
    }
    // Single fields of rows that are not in the sample above.
    EXPECT_EQ(byKey("greenhouse_advance").buildTime, 423000);
    EXPECT_EQ(byKey("mushroom_2_blue").gold, 15);
    EXPECT_EQ(byKey("coin_1000").rainbow, 8);
}

TEST_F(CatalogueTables, CropIdsRunFromZeroTo14WithUniqueStemsAndQuestTargets) {
    ASSERT_EQ(crops.size(), 15u);
    std::set<std::string> stems;
    std::set<int> targets;
    for (size_t i = 0; i < crops.size(); ++i) {
        const auto& c = crops[i];
        SCOPED_TRACE(c.constant);
        // Crop ids start at 0, unlike building ids, so each one equals its index.
        EXPECT_EQ(c.id, static_cast<int>(i));
        EXPECT_TRUE(stems.insert(c.stem).second);
        // Fifteen different targets within 0 to 14 mean that each number is used exactly once.
        EXPECT_TRUE(targets.insert(c.questTarget).second);
        EXPECT_GE(c.questTarget, 0);
        EXPECT_LE(c.questTarget, 14);
        // Equal yields pass here because crops with a SEED_ flag must have them, as the next test
        // checks.
        EXPECT_GE(c.goldUpgraded, c.gold);
        EXPECT_GE(c.xpUpgraded, c.xp);
        EXPECT_GT(c.growthTime, 0);
    }
}

// Compares two sets of flags in both directions. A building key in upper case is the flag:
// upgrade_papital becomes UPGRADE_PAPITAL, which some crop row must carry. UPGRADE_FRANKENIA is
// the one crop flag that may lack an item.
TEST_F(CatalogueTables, EveryCropFlagButFrankeniasIsSetByAnItemOfTheBuildingTable) {
    std::set<std::string> itemFlags;
    for (const auto& b : buildings) {
        // Ids 140 to 153: the upgrades and seeds (seed_storage is a building, not a seed).
        if (b.id >= 140 && b.id <= 153) {
            itemFlags.insert(upper(b.key));
        }
    }
    std::set<std::string> cropFlags;
    for (const auto& c : crops) {
        cropFlags.insert(c.flag);
        bool seed = startsWith(c.flag, "SEED_");
        if (seed) {
            // Seed crops have no upgrade: their yields never rise.
            EXPECT_EQ(c.goldUpgraded, c.gold) << c.constant;
            EXPECT_EQ(c.xpUpgraded, c.xp) << c.constant;
        }
        if (c.flag != "UPGRADE_FRANKENIA") {
            EXPECT_TRUE(itemFlags.count(c.flag)) << c.flag;
        }
    }
    // The reverse direction catches an item whose key matches no crop, such as one misspelt in
    // either table.
    for (const auto& f : itemFlags) {
        EXPECT_TRUE(cropFlags.count(f)) << "item " << f << " sets no crop's flag";
    }
}

// The game gives a key the icon of the first fragment it contains: each listed prop must reach
// its own fragment before any other (milk_bucket before bucket).
TEST_F(CatalogueTables, EveryIconExceptionIsAPropReachingItsOwnFragmentFirst) {
    const std::vector<std::string> fragments =
        catalogue::readIconExceptions(CATALOGUE + "icon_exceptions.tsv");
    // The count is fixed, so adding or removing an exception means changing it here too.
    ASSERT_EQ(fragments.size(), 29u);
    for (const std::string& key : fragments) {
        SCOPED_TRACE(key);
        EXPECT_GE(byKey(key).id, 40);
        // Scans in the order of the list, because that order decides. If bucket came before
        // milk_bucket, the key milk_bucket would reach bucket first and fail. Each key contains
        // itself, so the search always finds something.
        auto first = std::find_if(fragments.begin(), fragments.end(), [&](const std::string& f) {
            return key.find(f) != std::string::npos;
        });
        EXPECT_EQ(*first, key);
    }
}

// A cell reaches the generated tables only as a number or a plain name: anything else is
// refused where it is read, naming the file, the line and the reason.
TEST(CatalogueReader, DamagedTablesAreRejectedNamingFileAndLine) {
    // text may begin with a marker letter that write expands; expected is a fragment of the
    // message, not the whole of it.
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::string buildingHeader =
        "id\tkey\tbuildTime\tgold\trainbow\tbuildXp\tlevelCap\tgoldYield\txpYeild\t"
        "yeildDuration\tsizeX\tsizeY\tpivotXfineTune\tpivotYfineTune\n";
    // A valid row with id 1; most H cases below are this row with one field damaged.
    const std::string garden = "1\tgarden\t0\t20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n";
    const Case buildings[] = {
        {"# only a comment\n", "no header line"},
        {"id\tkey\n", ":1: header does not list the columns"},
        {"id\tkey\tkey\n", ":1: column key appears twice"},
        {"H1\tgarden\t0\n", ":2: 3 fields, expected 14"},
        {"H1\tgarden\t0\t20\t0\t50\tone\t0\t0\t0\t4\t4\t0\t-8\n",
         ":2: levelCap is not a whole number: \"one\""},
        {"H1\tgarden\t0\t+20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n", ":2: gold is not a whole number"},
        {"H1\tgarden\t0\t 20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n", ":2: gold is not a whole number"},
        {"H1\tgarden\t0\t2147483648\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n",
         ":2: gold is not a whole number"},
        {"H1\tgarden\t0\t20\t0\t50\t1\t0\t0\t0\t0\t4\t0\t-8\n", ":2: footprint"},
        {"H2\tgarden\t0\t20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n",
         ":2: id 2 out of order, expected 1"},
        {"H1\tgar\"den\t0\t20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n",
         ":2: key gar\"den is not a lower-case identifier"},
        {"H1\t\t0\t20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n",
         ":2: key  is not a lower-case identifier"},
        {"G2\tgarden\t0\t20\t0\t50\t1\t0\t0\t0\t4\t4\t0\t-8\n", ":3: key garden appears twice"},
    };
    const std::string path = ::testing::TempDir() + "damaged_catalogue.tsv";
    // A leading 'H' puts the building header first, 'G' the header and the garden row.
    const auto write = [&](const std::string& text) {
        // The stream closes when the lambda returns, so the text is written out before a reader
        // opens the file. Opening it again replaces the previous case.
        std::ofstream out(path);
        if (text[0] == 'H')
            out << buildingHeader << text.substr(1);
        else if (text[0] == 'G')
            out << buildingHeader << garden << text.substr(1);
        else
            out << text;
    };
    // read is generic because it takes either table's reader. Failures here are not fatal, so the
    // remaining cases still run, but an exception of a type other than std::runtime_error leaves
    // the lambda and ends the test.
    const auto expectRejected = [&](const auto& read, const Case& c) {
        write(c.text);
        try {
            read(path);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    };
    for (const Case& c : buildings)
        expectRejected(catalogue::readBuildings, c);

    const std::string cropHeader =
        "id\tconstant\tstem\tlevel\tgrowthTime\tprice\tgold\tgoldUpgraded\txp\txpUpgraded\t"
        "questTarget\tflag\n";
    // Builds the header and one row with fixed numbers, so that the cases differ only in the three
    // text fields. The result begins with the i of id, not with a marker letter, so write stores
    // it unchanged.
    const auto crop = [&](const char* constant, const char* stem, const char* flag) {
        return cropHeader + "0\t" + constant + "\t" + stem + "\t1\t30\t0\t1\t1\t1\t1\t0\t" + flag +
               "\n";
    };
    const std::string crops[][2] = {
        {crop("FRANKENIA", "", "UPGRADE_FRANKENIA"), ":2: the stem is empty"},
        {crop("FRANKENIA", "frank\\enia", "UPGRADE_FRANKENIA"),
         ":2: stem frank\\enia is not a lower-case identifier"},
        {crop("FRANK ENIA", "frankenia", "UPGRADE_FRANKENIA"),
         ":2: constant FRANK ENIA is not an identifier"},
        {crop("FRANKENIA", "frankenia", "UPGRADE_\"X"),
         ":2: flag UPGRADE_\"X is not an identifier"},
    };
    // Case holds plain pointers, which stay valid because the strings in crops outlive the call.
    for (const auto& [text, expected] : crops)
        expectRejected(catalogue::readCrops, Case{text.c_str(), expected.c_str()});

    // With the file gone, the reader must report that by an exception too, not return an empty
    // table.
    std::remove(path.c_str());
    EXPECT_THROW(catalogue::readCrops(path), std::runtime_error);
}

}  // namespace
