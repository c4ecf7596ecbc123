/*
 * Runs the built questcheck program as its own process, on the shipped quest file and place list
 * and on copies with one spot changed. check returns the program's exit status together with the
 * text of both its output streams. The shipped pair must give status 0 and no text, while a
 * changed copy must bring out the message of the rule it breaks. Changed copies go to a temporary
 * folder, so the shipped files are only read.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/TempFolder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are, so search texts with line breaks match and a copy
// differs from its source only where it was changed. A file that cannot be opened gives an empty
// text, which the tests' find assertions then catch.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the checker starts.
    std::ofstream(path, std::ios::binary) << text;
}

struct CheckRun {
    // The value as pclose returns it, not the bare exit code: on Linux an exit with 1 reads as
    // 256. The tests therefore compare it with 0 only.
    int status = 0;
    std::string output;
};

// The build's checker on a quest file and place list.
CheckRun check(const fs::path& quests, const fs::path& places) {
    // "2>&1" joins the error stream to the output, so messages are caught whichever stream they
    // use.
    const std::string command = std::string(FARM_BINARY_DIR) + "/tools/questcheck/questcheck " +
                                quests.string() + " " + places.string() + " 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. Reading to the end before
    // pclose keeps the checker from waiting on a full pipe.
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    run.status = pclose(pipe);
    return run;
}

class QuestCheckTest : public ::testing::Test {
  protected:
    const fs::path source = fs::path(FARM_SOURCE_DIR) / "assets/quests";
    platform::headless::TempFolder folder;
};

TEST_F(QuestCheckTest, TheShippedFilePasses) {
    const CheckRun run = check(source / "quests.xml", source / "places.tsv");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

// Each case changes the shipped file in one place; the checker names the quest and the rule.
TEST_F(QuestCheckTest, EachRuleRefusesAFileThatBreaksIt) {
    struct Case {
        const char* rule;
        // `from` must stand in the shipped file, and its first occurrence is the one replaced. An
        // empty `to` removes it.
        std::string from, to;
        // A part of the output is enough, so several of these texts stop in mid-sentence.
        std::string expected;
    };
    // The values sit close to their limits where they can: 450 XP is refused because it equals the
    // gap, which it must stay below. Texts that span lines also depend on the file's indentation
    // of four blanks.
    const Case cases[] = {
        {"xp below the gap", "<xp>60</xp>", "<xp>450</xp>",
         "level 2, index 2, Sohrab: pays 450 XP, not below the level's gap of 450"},
        {"no rainbow items", "<target>70</target>", "<target>66</target>",
         "level 4, index 3, Sohrab: target 66 cannot be had at this level without rainbows"},
        {"no seed crops", "<target>14</target><count>2</count>",
         "<target>10</target><count>2</count>", "level 4, index 2, Sohrab: target 10 cannot"},
        {"target open at its level", "<target>65</target>", "<target>61</target>",
         "level 5, index 1, Sohrab: target 61 cannot"},
        {"one of a kind once", "<target>70</target><count>1</count>",
         "<target>70</target><count>2</count>", "level 4, index 3, Sohrab: target 70 stands once"},
        {"count from 1", "<target>15</target><count>3</count>",
         "<target>15</target><count>0</count>", "level 3, index 2, Sohrab: an errand's count"},
        {"type fits target", "<type>Harvest</type><target>5</target>",
         "<type>Build</type><target>5</target>", "target 5 does not fit type Build"},
        {"Gholam gives nothing", "<character>Lale</character>\n    <xp>60</xp>",
         "<character>Gholam</character>\n    <xp>60</xp>",
         "level 3, index 1, Gholam: Gholam is every worker"},
        {"every quest an errand",
         "<errandPhase><type>Build</type><target>65</target><count>1</count></errandPhase>", "",
         "level 5, index 1, Sohrab: has no errand"},
        {"known speakers", "<dialogPhase><character>Lale</character>",
         "<dialogPhase><character>Laleh</character>", "unknown speaker \"Laleh\""},
        {"line width", "بزن بریم، منتظرتم!",
         "بزن بریم، منتظرتم! بزن بریم، منتظرتم! بزن بریم، منتظرتم! بزن بریم",
         "level 1, index 1, Sohrab: a line takes 1 lines"},
        {"four lines", "دست تنها که نمی‌شه",
         "دست newline تنها newline که newline نمی‌شه",
         "level 2, index 1, Sohrab: a line takes 5 lines"},
        {"glyph code", "بزن بریم", "بزن بریمً", "level 1, index 1, Sohrab: a line: "},
        {"tutorial's quests", "<xp>100</xp>", "<xp>90</xp>",
         "level 1, index 1, Sohrab: differs from the tutorial's quest 0"},
        {"index runs", "<index>3</index>\n    <character>Sohrab</character>\n    <xp>140</xp>",
         "<index>4</index>\n    <character>Sohrab</character>\n    <xp>140</xp>",
         "level 3, index 4, Sohrab: indices of a level and giver run"},
        {"HQ trigger", "<index>3</index>\n    <character>Sohrab</character>\n    <xp>16500</xp>",
         "<index>4</index>\n    <character>Sohrab</character>\n    <xp>16500</xp>",
         "level 14, Sohrab: index 3 is missing"},
        {"side givers met first", "<level>4</level>\n    <index>1</index>\n    <character>Jafar",
         "<level>3</level>\n    <index>1</index>\n    <character>Jafar",
         "level 3, index 1, Jafar: Jafar speaks in no Sohrab quest of an earlier level"},
        {"level 2 index 2 open after the tutorial", "<target>51</target><count>1</count>",
         "<target>69</target><count>1</count>",
         "level 2, index 2, Sohrab: target 69 is done by the tutorial"},
    };
    const std::string shipped = readFile(source / "quests.xml");
    for (const auto& c : cases) {
        const auto at = shipped.find(c.from);
        // Stops when an edit of the shipped file has removed the text a case relies on; otherwise
        // the case would check an unchanged file.
        ASSERT_NE(at, std::string::npos) << c.rule;
        // Each case starts from the shipped text, so changes do not pile up and the message
        // belongs to this rule.
        std::string changed = shipped;
        changed.replace(at, c.from.size(), c.to);
        const fs::path file = folder.path() / "quests.xml";
        writeFile(file, changed);
        const CheckRun run = check(file, source / "places.tsv");
        EXPECT_NE(run.status, 0) << c.rule;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.rule << ":\n" << run.output;
    }
}

TEST_F(QuestCheckTest, AShippedQuestKeepsItsPlace) {
    std::string places = readFile(source / "places.tsv");
    // The line break in front keeps the row from matching inside a longer id such as 13.
    const std::string row = "\n3\t2\t2\tSohrab\n";
    const auto at = places.find(row);
    ASSERT_NE(at, std::string::npos);
    // The list now says that quest 3 stood at index 3 while the quest file has it at index 2, and
    // the message must name both places.
    places.replace(at, row.size(), "\n3\t2\t3\tSohrab\n");
    writeFile(folder.path() / "places.tsv", places);
    const CheckRun run = check(source / "quests.xml", folder.path() / "places.tsv");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("level 2, index 2, Sohrab: id 3 was level 2, index 3, Sohrab"),
              std::string::npos)
        << run.output;

    // The header row is not counted, so the one row below it gives "holds 1 quests".
    writeFile(folder.path() / "short.tsv", "id\tlevel\tindex\tgiver\n0\t1\t1\tSohrab\n");
    EXPECT_NE(check(source / "quests.xml", folder.path() / "short.tsv")
                  .output.find("the place list holds 1 quests"),
              std::string::npos);
}

}  // namespace
}  // namespace farm
