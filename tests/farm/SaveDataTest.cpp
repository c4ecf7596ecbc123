/*
 * Checks boolean settings, the first-run test and the game log by going through the real storage
 * of a TestServices folder. Writes land some time after the call, so the tests wait for them
 * before looking at the result on disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestServices.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"

namespace farm {
namespace {

TEST(SaveData, BooleanSettings) {
    test::TestServices services(false);
    // A null content means the file is deleted and not written again: a setting never stored reads
    // as true. Stored text reads as true just for the exact word, so "yes", an empty file and
    // "true" with a newline all give false.
    const std::pair<const char16_t*, bool> stored[] = {
        {nullptr, true}, {u"true", true}, {u"false", false},
        {u"yes", false}, {u"", false},    {u"true\n", false},
    };
    for (const auto& [content, expected] : stored) {
        Utils::deleteFile("sound");
        if (content) {
            Utils::writeFile("sound", content);
            services.files.waitForWrites();
        }
        EXPECT_EQ(SaveData::loadBoolean("sound"), expected)
            << (content ? "stored" : "never stored");
    }
    SaveData::saveBoolean(false, "sound");
    services.files.waitForWrites();
    std::ifstream file(services.folder() / "data" / "sound");
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "false");
}

TEST(SaveData, FirstRunWhileNoSaveFileExists) {
    test::TestServices services(false);
    EXPECT_TRUE(SaveData::isFirstRun());
    Utils::writeFile(SaveData::SAVE_FILE, u"2;\u00BE");
    services.files.waitForWrites();
    EXPECT_FALSE(SaveData::isFirstRun());
    EXPECT_EQ(Utils::readFile(SaveData::SAVE_FILE), u"2;\u00BE");
    Utils::deleteFile(SaveData::SAVE_FILE);
    EXPECT_TRUE(SaveData::isFirstRun());
}

TEST(Utils, LogLinesCarryTheTimeInSeconds) {
    test::TestServices services(false);
    Utils::log(u"180;250;20;1;");
    Utils::log(u"x");
    // The clock counts milliseconds and the log whole seconds: 1718000000000 + 1500 gives
    // 1718000001, the half second cut off. Passing true starts the log anew, so the two earlier
    // lines are gone.
    EXPECT_EQ(Utils::readFile("game.log"), u"[1718000000] 180;250;20;1;\n[1718000000] x\n");
    services.clock.advance(1500);
    Utils::log(u"y", true);
    EXPECT_EQ(Utils::readFile("game.log"), u"[1718000001] y\n");
}

}  // namespace
}  // namespace farm
