#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    void SetUp() override {
        write("buildings.tsv", [](std::ostream& out) {
            out << "# comment\nid\tkey\tbuildTime\tgold\trainbow\tbuildXp\tlevelCap\tgoldYield\t"
                   "xpYeild\tyeildDuration\tsizeX\tsizeY\tpivotXfineTune\tpivotYfineTune\n";
            for (int id = 1; id <= 156; ++id) {
                out << id << "\tkey_" << id << "\t" << id * 10
                    << "\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5\n";
            }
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
                out << id << "\tkey_" << id << "\tn" << id << "\t"
                    << (id == 1 ? "a\\b\"c\u00BE\u2013" : "d") << "\n";
            }
        });
        write("crops.tsv", [](std::ostream& out) {
            out << "id\tconstant\tstem\tlevel\tgrowthTime\tprice\tgold\tgoldUpgraded\txp\txpUpgrade"
                   "d\t"
                   "questTarget\tflag\n";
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

    void write(const std::string& name, const std::function<void(std::ostream&)>& fill) {
        fs::create_directories((dir.path() / name).parent_path());
        std::ofstream out(dir.path() / name, std::ios::binary);
        fill(out);
    }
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
        const fs::path err = dir.path() / "err.txt";
        const std::string command = std::string(FARM_BINARY_DIR) + "/tools/catgen/catgen " +
                                    (dir.path() / "buildings.tsv").string() + " " +
                                    (dir.path() / "crops.tsv").string() + " " +
                                    (dir.path() / "icon_exceptions.tsv").string() + " " +
                                    (dir.path() / "texts/buildings.tsv").string() + " " +
                                    (dir.path() / "texts/crops.tsv").string() + " " +
                                    (dir.path() / "texts/support.txt").string() + " " +
                                    out().string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        std::stringstream message;
        message << in.rdbuf();
        return {status, message.str()};
    }
    fs::path out() const { return dir.path() / "generated" / "CatalogueTables.cpp"; }
    std::string generated() const {
        std::ifstream in(out());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    platform::headless::TempFolder dir;
};

TEST_F(CatgenTest, WritesRecordsWithEscapedTexts) {
    const auto [status, message] = run();
    ASSERT_EQ(status, 0) << message;
    const std::string code = generated();
    EXPECT_NE(
        code.find(
            R"({u"n1", "key_1", 10, 1, 2, 0, 3, 0, 0, 0, 1, 2, -4, 5, u"a\\b\"c\u00BE\u2013"},)"),
        std::string::npos)
        << code.substr(0, 600);
    EXPECT_NE(code.find(R"(BuildingsData::propsData = {{
    {u"n40", "key_40", 400,)"),
              std::string::npos);
    EXPECT_NE(code.find(R"({u"crop5", "C5", "c5", 1, 30, 0, 1, 1, 1, 1, 5, "SEED_X", true},)"),
              std::string::npos);
    EXPECT_NE(code.find(R"({u"crop4", "C4", "c4", 1, 30, 0, 1, 1, 1, 1, 4, "UPGRADE_X", false},)"),
              std::string::npos);
    EXPECT_NE(code.find(R"(BuildingsData::propsIconExceptionList = {
    "key_30",
    "key_31",)"),
              std::string::npos);
    EXPECT_NE(code.find(R"("key_58",
};)"),
              std::string::npos);
    EXPECT_NE(code.find(R"(StringsData::SUPPORT_TEXT = u":\u00BE";)"), std::string::npos);
}

TEST_F(CatgenTest, DamagedInputsFailNamingWhereAndWhy) {
    struct Case {
        const char* what;
        std::function<void(CatgenTest&)> damage;
        std::string message;
    };
    const Case cases[] = {
        {"missing texts", [](CatgenTest& t) { fs::remove(t.dir.path() / "texts/crops.tsv"); },
         "missing input file " + (dir.path() / "texts/crops.tsv").string()},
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
             t.replaceLine("buildings.tsv", 3, "1\tKey_1\t10\t1\t0\t2\t3\t0\t0\t0\t1\t2\t-4\t5");
             t.replaceLine("texts/buildings.tsv", 2, "1\tKey_1\tn\td");
         },
         "buildings.tsv:3: key Key_1 is not lower-case ASCII"},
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
        SetUp();
        fs::remove(out());
        c.damage(*this);
        const auto [status, message] = run();
        EXPECT_NE(status, 0) << c.what;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_FALSE(fs::exists(out())) << c.what;
    }
}

}  // namespace
}  // namespace farm
