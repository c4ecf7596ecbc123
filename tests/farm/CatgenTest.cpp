/*
 * Runs the catgen program as a separate process on small made-up catalogues and checks what it
 * writes or why it refuses. The fixture lays down a complete set of valid inputs in a temporary
 * folder, run() starts the generator on them and returns its status and error text, and
 * generated() reads the source file it wrote. One test looks for expected pieces in that source;
 * the other damages one input at a time and expects a message naming the file and, where there is
 * one, the line. Line numbers in the cases depend on the exact layout that SetUp writes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/headless/TempFolder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Catalogue inputs of the right shape with made-up values, written into a temporary folder;
// a case changes one line and runs the generator on them.
class CatgenTest : public ::testing::Test {
  public:
    // Writes all seven inputs from scratch, replacing what is there. The failure test calls it
    // again before each case to undo the previous damage.
    void SetUp() override {
        write("buildings.tsv", [](std::ostream& out) {
            out << "# comment\nid\tkey\tbuildTime\tgold\trainbow\tbuildXp\tlevelCap\tgoldYield\t"
                   "xpYeild\tyeildDuration\tsizeX\tsizeY\tpivotXfineTune\tpivotYfineTune\n";
            for (int id = 1; id <= 156; ++id) {
                // The build time is ten times the id, so a record in the output shows which row it
                // came from: id 40 must appear with 400.
                out << id << "\t" << key(id) << "\t" << id * 10
                    << "\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5\n";
            }
        });
        write("quest_targets.tsv", [](std::ostream& out) {
            // The order of these rows is part of the test. "key_21" contains both "key_2" and
            // "key_1", and because "key_2" comes first it must get 15, not 16.
            out << "fragment\ttarget\nkey_2\t15\nkey_1\t16\nworker_house\t51\n";
        });
        // Keys 30 to 58: key_5 would hide key_50 to key_58, so it is left out.
        write("icon_exceptions.tsv", [](std::ostream& out) {
            out << "fragment\n";
            for (int id = 30; id <= 58; ++id)
                out << "key_" << id << "\n";
        });
        write("texts/buildings.tsv", [](std::ostream& out) {
            out << "id\tkey\tname\tdescription\n";
            for (int id = 1; id <= 156; ++id) {
                // The first description holds a backslash, a quote and two characters outside
                // ASCII, the ones that need escaping in a generated string literal. The other rows
                // need no such care.
                out << id << "\t" << key(id) << "\tn" << id << "\t"
                    << (id == 1 ? "a\\b\"c\u00BE\u2013" : "d") << "\n";
            }
        });
        write("crops.tsv", [](std::ostream& out) {
            out << "id\tconstant\tstem\tlevel\tgrowthTime\tprice\tgold\tgoldUpgraded\txp\txpUpgrade"
                   "d\t"
                   "questTarget\tflag\n";
            // Ids start at 0 here, so crop n is on line n + 2. Each crop's questTarget equals its
            // id, which takes 0 to 14 for crops and is why the building targets above begin at 15.
            // Crop 5 alone is unlocked by a seed. The others carry UPGRADE_X, the flag that the
            // item "upgrade_x" needs some crop to have.
            for (int id = 0; id < 15; ++id) {
                out << id << "\tC" << id << "\tc" << id << "\t1\t30\t0\t1\t1\t1\t1\t" << id << "\t"
                    << (id == 5 ? "SEED_X" : "UPGRADE_X") << "\n";
            }
        });
        write("texts/crops.tsv", [](std::ostream& out) {
            out << "id\tkey\tname\n";
            for (int id = 0; id < 15; ++id)
                out << id << "\tC" << id << "\tcrop" << id << "\n";
        });
        write("texts/support.txt", [](std::ostream& out) { out << ":\u00BE\n"; });
    }

    // Made-up keys, a few of them of the families the rules know.
    static std::string key(int id) {
        // One key for each family that gets special treatment: housing, an upgrade, a prop that
        // merely sounds like a seed, an animated one, a walkable one and one that may be bought
        // once. Id 4 falls among the buildings, the others among the props, and none of them is an
        // icon exception.
        const std::map<int, std::string> families = {{4, "worker_house_x"}, {60, "upgrade_x"},
                                                     {61, "seed_storage"},  {62, "cow"},
                                                     {63, "big_pavement"},  {64, "shop_2"}};
        const auto found = families.find(id);
        return found != families.end() ? found->second : "key_" + std::to_string(id);
    }

    // Creates the parent folder first, since some names lie in "texts". Opening the file empties
    // it, and binary mode keeps line ends as a single newline on every platform.
    void write(const std::string& name, const std::function<void(std::ostream&)>& fill) {
        fs::create_directories((dir.path() / name).parent_path());
        std::ofstream out(dir.path() / name, std::ios::binary);
        fill(out);
    }
    // Lines are counted from 1, as in the generator's messages. The whole file is read and closed
    // before it is written again under the same name; a number past the end changes nothing.
    void replaceLine(const std::string& name, int lineNumber, const std::string& line) {
        std::ifstream in(dir.path() / name);
        std::string text, current;
        for (int n = 1; std::getline(in, current); ++n)
            text += (n == lineNumber ? line : current) + "\n";
        in.close();
        write(name, [&](std::ostream& out) { out << text; });
    }

    // Exit code and standard error of the generator.
    std::pair<int, std::string> run() {
        // std::system returns only a status, so the error output is sent to a file and read back
        // afterwards.
        const fs::path err = dir.path() / "err.txt";
        // The generator tells its inputs apart by position, so this order must match the one it
        // expects: four tables, three text files, then the output.
        const std::string command = std::string(FARM_BINARY_DIR) + "/tools/catgen/catgen " +
                                    (dir.path() / "buildings.tsv").string() + " " +
                                    (dir.path() / "crops.tsv").string() + " " +
                                    (dir.path() / "icon_exceptions.tsv").string() + " " +
                                    (dir.path() / "quest_targets.tsv").string() + " " +
                                    (dir.path() / "texts/buildings.tsv").string() + " " +
                                    (dir.path() / "texts/crops.tsv").string() + " " +
                                    (dir.path() / "texts/support.txt").string() + " " +
                                    out().string() + " 2>" + err.string();
        // The value is handed on as std::system gives it. Its encoding of a failure depends on the
        // platform, so the tests only compare it with zero.
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        std::stringstream message;
        message << in.rdbuf();
        return {status, message.str()};
    }
    // Nothing in the fixture creates the "generated" folder, so a successful run has to make it.
    fs::path out() const { return dir.path() / "generated" / "CatalogueTables.cpp"; }
    std::string generated() const {
        std::ifstream in(out());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Public like the helpers above, because the damage functions receive a plain CatgenTest&.
    // They are written inside a class derived from it, and C++ does not let such a class reach
    // protected members through a reference to its base.
    platform::headless::TempFolder dir;
};

TEST_F(CatgenTest, WritesRecordsWithEscapedTextsAndTheFactsOfTheirKeys) {
    const auto [status, message] = run();
    // Without a successful run there is no output to search, so the test stops here and shows the
    // generator's own message.
    ASSERT_EQ(status, 0) << message;
    const std::string code = generated();
    const std::string expected[] = {
        R"({.name = u"n1", .fileName = "key_1", .buildTime = 10, .gold = 1, .buildXp = 2, )"
        R"(.rainbow = 0, .levelCap = 3, .goldYield = 0, .xpYeild = 0, .yeildDuration = 0, )"
        R"(.sizeX = 1, .sizeY = 2, .pivotXfineTune = -4, .pivotYfineTune = 5,
     .description = u"a\\b\"c\u00BE\u2013",
     .textureName = "building_key_1_txt", .iconTextureName = "building_key_1_txt", )"
        R"(.questId = 16, .traversal = false, .duplicable = true, .removable = true, )"
        R"(.animated = false, .housing = WorkerHousing::None, .purchaseFlag = {}},)",
        R"(BuildingsData::propsData = {{
    {.name = u"n40", .fileName = "key_40", .buildTime = 400,)",
        // The first fragment a key contains decides: key_21 holds key_2 and key_1.
        R"(.textureName = "building_key_21_txt", .iconTextureName = "building_key_21_txt", )"
        R"(.questId = 15,)",
        R"(.iconTextureName = "prop_key_30_icon_txt", .questId = -1,)",
        R"(.textureName = "building_worker_house_x_txt", .iconTextureName = )"
        R"("building_worker_house_x_txt", .questId = 51, .traversal = false, .duplicable = true, )"
        R"(.removable = false, .animated = false, .housing = WorkerHousing::House, )",
        R"(.housing = WorkerHousing::None, .purchaseFlag = "UPGRADE_X"},)",
        R"("prop_seed_storage_txt", .questId = -1, .traversal = false, .duplicable = false, )"
        R"(.removable = true, .animated = false, .housing = WorkerHousing::None, )"
        R"(.purchaseFlag = {}},)",
        R"(.questId = -1, .traversal = false, .duplicable = true, .removable = true, )"
        R"(.animated = true,)",
        R"("prop_big_pavement_txt", .questId = -1, .traversal = true,)",
        R"("prop_shop_2_txt", .questId = -1, .traversal = false, .duplicable = false,)",
        R"({.name = u"crop5", .constant = "C5", .stem = "c5", .level = 1, .growthTime = 30, )"
        R"(.price = 0, .gold = 1, .goldUpgraded = 1, .xp = 1, .xpUpgraded = 1, .questTarget = 5,
     .flag = "SEED_X", .unlockedBySeed = true, .iconTextureName = "crops_c5_icon_txt", )"
        R"(.stageTextureNames = {"crops_c5_l1_txt", "crops_c5_l2_txt", "crops_c5_l3_txt"}},)",
        R"(.flag = "UPGRADE_X", .unlockedBySeed = false,)",
        R"(BuildingsData::propsIconExceptionList = {
    "key_30",
    "key_31",)",
        R"("key_58",
};)",
        R"(StringsData::SUPPORT_TEXT = u":\u00BE";)",
    };
    // The start of the output is added to a failure because the missing piece alone does not show
    // what was written instead.
    for (const std::string& part : expected)
        EXPECT_NE(code.find(part), std::string::npos) << part << "\n" << code.substr(0, 1500);
}

TEST_F(CatgenTest, DamagedInputsFailNamingWhereAndWhy) {
    // A way to spoil the valid inputs and a part of the error text it must cause. Only a part is
    // compared, so most messages can leave out the temporary folder's path.
    struct Case {
        const char* what;
        std::function<void(CatgenTest&)> damage;
        std::string message;
    };
    const Case cases[] = {
        {"missing texts", [](CatgenTest& t) { fs::remove(t.dir.path() / "texts/crops.tsv"); },
         (dir.path() / "texts/crops.tsv").string() + ": cannot open"},
        {"a letter in a number",
         [](CatgenTest& t) {
             t.replaceLine("buildings.tsv", 5, "3\tkey_3\t30\t1\t0\t2\tx3\t0\t0\t0\t1\t2\t-4\t5");
         },
         "buildings.tsv:5: levelCap is not a whole number: \"x3\""},
        {"a missing field", [](CatgenTest& t) { t.replaceLine("crops.tsv", 3, "1\tC1\tc1"); },
         "crops.tsv:3: 3 fields, expected 12"},
        {"rows out of order",
         [](CatgenTest& t) {
             t.replaceLine("buildings.tsv", 4, "9\tkey_2\t20\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
         },
         "buildings.tsv:4: id 9 out of order, expected 2"},
        {"texts of another key",
         [](CatgenTest& t) { t.replaceLine("texts/buildings.tsv", 8, "7\tkey_x\tn\td"); },
         "texts/buildings.tsv:8: key key_x does not match key_7"},
        {"a crop flag of no kind",
         [](CatgenTest& t) {
             t.replaceLine("crops.tsv", 2, "0\tC0\tc0\t1\t30\t0\t1\t1\t1\t1\t0\tGOLD");
         },
         "crops.tsv:2: flag GOLD is neither an upgrade nor a seed"},
        {"a key with capitals",
         [](CatgenTest& t) {
             // The key is changed in both files, so that the two still agree and the capital
             // letter is the only thing wrong.
             t.replaceLine("buildings.tsv", 3, "1\tKey_1\t10\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
             t.replaceLine("texts/buildings.tsv", 2, "1\tKey_1\tn\td");
         },
         "buildings.tsv:3: key Key_1 is not a lower-case identifier"},
        // Cells that would end up inside the generated source are refused, never copied.
        {"a key that would close its literal",
         [](CatgenTest& t) {
             // The quote and brace would end the string and the record in the generated source,
             // and the rest would become code. The texts still say key_1, yet the message must be
             // about the key's form.
             t.replaceLine("buildings.tsv", 3,
                           "1\tk\"};int x;//\t10\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
         },
         "buildings.tsv:3: key k\"};int x;// is not a lower-case identifier"},
        {"a stem that is no identifier",
         [](CatgenTest& t) {
             t.replaceLine("crops.tsv", 2, "0\tC0\tc\\0\t1\t30\t0\t1\t1\t1\t1\t0\tUPGRADE_X");
         },
         "crops.tsv:2: stem c\\0 is not a lower-case identifier"},
        {"an empty stem",
         [](CatgenTest& t) {
             // Two tabs in a row still make a field, so the row has its 12 fields and must be
             // refused for the empty stem, not for its length.
             t.replaceLine("crops.tsv", 2, "0\tC0\t\t1\t30\t0\t1\t1\t1\t1\t0\tUPGRADE_X");
         },
         "crops.tsv:2: the stem is empty"},
        {"a constant that is no identifier",
         [](CatgenTest& t) {
             t.replaceLine("crops.tsv", 2, "0\tC 0\tc0\t1\t30\t0\t1\t1\t1\t1\t0\tUPGRADE_X");
         },
         "crops.tsv:2: constant C 0 is not an identifier"},
        {"a flag that is no identifier",
         [](CatgenTest& t) {
             // The flag begins like a seed's and so passes the check of its kind; only the
             // identifier check can stop the quote.
             t.replaceLine("crops.tsv", 2, "0\tC0\tc0\t1\t30\t0\t1\t1\t1\t1\t0\tSEED_\"");
         },
         "crops.tsv:2: flag SEED_\" is not an identifier"},
        {"a number with a sign of its own",
         [](CatgenTest& t) {
             // A minus sign is allowed, as the -4 in the same row shows, but a leading plus is
             // not, even though common number parsers accept it.
             t.replaceLine("buildings.tsv", 5, "3\tkey_3\t30\t+1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
         },
         "buildings.tsv:5: gold is not a whole number: \"+1\""},
        {"a column twice",
         [](CatgenTest& t) { t.replaceLine("quest_targets.tsv", 1, "fragment\tfragment"); },
         "quest_targets.tsv:1: column fragment appears twice"},
        {"a key twice",
         [](CatgenTest& t) {
             // Id 3 takes the key of the row before it, and the message names the second use.
             t.replaceLine("buildings.tsv", 5, "3\tkey_2\t30\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
         },
         "buildings.tsv:5: key key_2 appears twice"},
        {"a yield period with no yield",
         [](CatgenTest& t) {
             // Both yields are 0 while the period is 60. The next case is the reverse: a gold
             // yield of 5 with a period of 0.
             t.replaceLine("buildings.tsv", 5, "3\tkey_3\t30\t1\t0\t2\t3\t0\t0\t60\t1\t2\t-4\t5");
         },
         "buildings.tsv:5: error in building yeild data, name: key_3"},
        {"a yield with no period",
         [](CatgenTest& t) {
             t.replaceLine("buildings.tsv", 5, "3\tkey_3\t30\t1\t0\t2\t3\t5\t0\t0\t1\t2\t-4\t5");
         },
         "buildings.tsv:5: key_3 yields with no period"},
        {"an errand number of a crop",
         [](CatgenTest& t) { t.replaceLine("quest_targets.tsv", 3, "key_1\t14"); },
         "quest_targets.tsv:3: target 14 of key_1 is a crop's number"},
        {"an upgrade of no crop",
         [](CatgenTest& t) {
             t.replaceLine("buildings.tsv", 152,
                           "150\tupgrade_y\t1500\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
             t.replaceLine("texts/buildings.tsv", 151, "150\tupgrade_y\tn\td");
         },
         "buildings.tsv:152: item upgrade_y sets no crop's flag"},
        {"an icon for no building",
         [](CatgenTest& t) { t.replaceLine("icon_exceptions.tsv", 4, "key_999"); },
         "icon_exceptions.tsv:4: key_999 is no building key"},
        {"an icon hidden by an earlier fragment",
         [](CatgenTest& t) { t.replaceLine("icon_exceptions.tsv", 3, "key_3"); },
         "icon_exceptions.tsv:4: key_32 is hidden by key_3 of "},
        {"an icon missing",
         [](CatgenTest& t) { t.replaceLine("icon_exceptions.tsv", 30, "# key_58"); },
         "icon_exceptions.tsv: 28 fragments, expected 29"},
    };
    for (const Case& c : cases) {
        // gtest has already called this once for the test. Calling it again restores files that
        // the case before changed or removed, so damages do not add up.
        SetUp();
        // Any output left by an earlier run is removed, so that a file found after this run can
        // only come from it.
        fs::remove(out());
        c.damage(*this);
        const auto [status, message] = run();
        EXPECT_NE(status, 0) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        // A refused input must leave no source file behind, not even a partial one.
        EXPECT_FALSE(fs::exists(out())) << c.what;
    }
}

}  // namespace
}  // namespace farm
