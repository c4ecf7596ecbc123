/*
 * Drives the save file through a whole farm: a test writes a ciphered save, enters the farm,
 * changes the game state and reads back what the game stored. Changes of gold or XP are what set
 * off a save, so the tests use them as triggers. Two ways of looking at the result are used:
 * getSaveString gives the text at once, storedSave deciphers the file after the queued writes have
 * landed. Times come from the fixture's clock, which makes whole texts comparable.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SaveFixture.h"
#include "farm/SaveData.h"
#include "farm/SaveText.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/XORcipher.h"
#include "farm/gameplay/GameStateHolder.h"

namespace farm {
namespace {

// The fourth section of a save: one flag for each of the six named characters.
constexpr std::u16string_view NO_CHARACTERS = u"false;false;false;false;false;false;";

class SaveFileTest : public test::SaveFixture {};

TEST_F(SaveFileTest, TheLayoutExampleByteForByte) {
    writeSave(header() + u"#0;0;0;0;#" + u"#" + std::u16string(NO_CHARACTERS));
    enterFarm();
    ASSERT_EQ(FarmGame::tutorialStage, SaveData::SAVING_STAGE);
    // Zero makes the day's log line due at the next save. The expected text still has 0 as its
    // fourth field, because the save carries the log time from before that line.
    SaveData::lastLogTime = 0;
    ground().setPosition(-120, 35);
    ground().setPivot(0, 0);
    SaveData::hooks.questsSaveString = [] { return u"Q1;"; };
    // Adding nothing leaves the 250 XP as they are but still sets off the save.
    GameStateHolder::addXP(0);

    std::u16string expected = u"2;3;1718000000000;0;Sara;250;180;0;0;0;1;0;";
    for (int i = 0; i < 16; ++i)
        expected += u"false;";
    expected += u"19;#-120;35;0;0;#Q1;#";
    expected += NO_CHARACTERS;
    EXPECT_EQ(storedSave(), expected);
    // The first save of a game that never logged writes the day's line.
    EXPECT_EQ(Utils::readFile(SaveData::LOG_FILE), u"[1718000000] 180;250;20;1;\n");
}

TEST_F(SaveFileTest, AVariedFarmSavedResetAndLoadedSavesTheSameText) {
    // Has to come before writeSave: it enters a farm of its own and restarts, and its first run
    // leaves a save of its own behind in the storage folder.
    const std::u16string quests = firstQuestSection();
    std::u16string text = u"2;3;1718000000000;1717999000000;\u0633\u0627\u0631\u0627;";
    // XP and gold sit at the top of their ranges, 2^32 - 1 unsigned and 2^31 - 1 signed, so a
    // narrower or wrongly signed type on the way would change the text.
    text += u"4294967295;2147483647;3;4;5;7;2;";
    for (int i = 0; i < 16; ++i)
        text += i % 3 == 0 ? u"true;" : u"false;";
    text += u"-4;#";
    // 0.10000000149011612 is the float nearest to 0.1 written with the digits of a double; plain
    // 0.1 would not come back as the same text.
    text += u"-1234.5;-987.25;0.10000000149011612;12.75;";
    text += u"82;48;81;1;0;2;0;0;0;;";
    text += u"96;60;1;0;1717990000000;2;1;3;1718000000000;;";
    text += u"96;65;1;1;1717990000000;2;3;5;1717000000000;;";
    text += u"99;54;2;1;0;2;0;0;0;;";
    text += u"100;60;1;0;1717990000000;2;0;0;0;;";
    text += u"#" + quests + u"#true;false;true;false;false;true;";
    writeSave(text);
    enterFarm();
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), 2147483647);
    EXPECT_EQ(GameStateHolder::currentXP(), 4294967295u);
    // The stored save time equals the clock's time, so the text saved now can match the loaded one
    // even in its time field.
    EXPECT_EQ(SaveData::saveTimeStamp, NOW);
    EXPECT_EQ(ground().workers.size(), 7u);
    const std::u16string saved = SaveData::getSaveString();
    EXPECT_EQ(saved, text);

    restart();
    writeSave(saved);
    enterFarm();
    EXPECT_EQ(SaveData::getSaveString(), saved);
}

TEST_F(SaveFileTest, AVersionOneSaveRestoresAllButTheGameState) {
    const std::u16string quests = firstQuestSection();
    writeSave(header(u"1", NOW - HOUR, NOW - 2 * HOUR, u"Sara", u"999", u"4") +
              u"#0;0;0;0;99;54;2;0;0;2;0;0;0;;#" + quests + u"#" +
              charactersText({1, 0, 0, 1, 0, 1}));
    enterFarm();
    // The header asks for 999 gold, 4 workers and the name Sara, yet a version 1 save leaves the
    // start values: 200 gold, one worker, no name. The two times, the buildings, the quests and
    // the characters are still taken from it.
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), 200);
    EXPECT_EQ(GameStateHolder::currentWorkers(), 1u);
    EXPECT_EQ(GameStateHolder::userName(), u"");
    EXPECT_EQ(SaveData::saveTimeStamp, NOW - HOUR);
    EXPECT_EQ(SaveData::lastLogTime, NOW - 2 * HOUR);
    EXPECT_EQ(ground().buildingsData[99][54].typeId, 2);
    EXPECT_EQ(section(SaveData::getSaveString(), 2), quests);
    EXPECT_EQ(ground().workers.size(), 1u);
    EXPECT_EQ(shownCharacters(), (std::array<bool, 6>{true, false, false, true, false, true}));
    // Loading must not store anything by itself, or the old save would be replaced before the
    // player does something.
    EXPECT_EQ(saveWrites, 0);
}

TEST_F(SaveFileTest, SeparatorsInTheNameAndTagsAreLeftOut) {
    writeSave(header() + u"#0;0;0;0;99;54;2;0;0;2;0;0;0;;#" + u"#" + std::u16string(NO_CHARACTERS));
    enterFarm();
    // A semicolon ends a field and # ends a section, so either one inside a name or tag would
    // shift what follows. They are dropped on saving, as is the newline: the name becomes "abcd"
    // and the tag "xyz".
    GameStateHolder::setUserName(u"a;b#c\nd");
    ground().buildingsData[99][54].tag = u"x;y#z";
    const std::u16string text = SaveData::getSaveString();
    EXPECT_NE(text.find(u";abcd;250;"), std::u16string::npos) << TextCodec::toUtf8(text);
    EXPECT_NE(text.find(u";0;0;0;xyz;#"), std::u16string::npos) << TextCodec::toUtf8(text);
    std::string problem;
    const auto save = SaveText::parse(text, problem);
    ASSERT_TRUE(save) << problem;
    // One separator let through in the name would raise this count and make the save unreadable.
    EXPECT_EQ(SaveText::fields(save->sections[0]).size(), SaveText::HEADER_FIELDS);
}

TEST_F(SaveFileTest, NothingIsWrittenBeforeStageElevenAndTheGameTellsWhenItIsAFirstRun) {
    enterFarm();
    EXPECT_EQ(FarmGame::tutorialStage, 1);
    FarmGame::tutorialStage = 10;
    // At stage 10 the gold rises to 205 but no file appears. The same call at stage 11 writes the
    // save, with 200 + 5 + 5 = 210.
    GameStateHolder::adddGold(5);
    settleWrites();
    EXPECT_FALSE(Utils::isFileExist(SaveData::SAVE_FILE));
    FarmGame::tutorialStage = 11;
    GameStateHolder::adddGold(5);
    EXPECT_NE(storedSave().find(u";210;"), std::u16string::npos);
}

TEST_F(SaveFileTest, TwoSavesInOneFrameLeaveTheLater) {
    writeSave(header() + u"#0;0;0;0;#" + u"#" + std::u16string(NO_CHARACTERS));
    enterFarm();
    // The first change gives 180 + 1 = 181 gold, the second 250 + 50 = 300 XP. The stored text
    // must hold both, which a file left by the first save alone would not.
    GameStateHolder::adddGold(1);
    GameStateHolder::addXP(50);
    const std::u16string text = storedSave();
    EXPECT_NE(text.find(u";Sara;300;181;"), std::u16string::npos) << TextCodec::toUtf8(text);
}

TEST_F(SaveFileTest, TheDailyLineComesOnlyAfterMoreThanADay) {
    writeSave(header(u"2", NOW - HOUR, 0) + u"#0;0;0;0;#" + u"#" + std::u16string(NO_CHARACTERS));
    enterFarm();
    const double day = SaveData::LOG_INTERVAL_MS;
    // The interval is exclusive: exactly one day after the last line nothing is logged, one
    // millisecond later it is. The saved log time lags one save behind, so the save at NOW still
    // carries 0 and the one an hour later carries NOW.
    const struct {
        double at;
        bool logs;
        double savedLogTime;  // what the save written then carries
    } steps[] = {
        {NOW, true, 0},
        {NOW + HOUR, false, NOW},
        {NOW + day, false, NOW},
        {NOW + day + 1, true, NOW},
        {NOW + day + 2, false, NOW + day + 1},
    };
    int lines = 0;
    for (const auto& step : steps) {
        services.clock.set(step.at);
        GameStateHolder::adddGold(1);
        const std::u16string log = Utils::isFileExist(SaveData::LOG_FILE)
                                       ? Utils::readFile(SaveData::LOG_FILE)
                                       : std::u16string();
        if (step.logs)
            ++lines;
        EXPECT_EQ(std::count(log.begin(), log.end(), u'\n'), lines) << step.at;
        std::string problem;
        const auto save = SaveText::parse(storedSave(), problem);
        ASSERT_TRUE(save) << problem;
        EXPECT_EQ(save->lastLogTime, step.savedLogTime) << step.at;
    }
}

TEST_F(SaveFileTest, ResetDeletesTheSaveAndTheLogButNotTheGame) {
    writeSave(header(u"2", NOW - HOUR, 0) + u"#0;0;0;0;#" + u"#" + std::u16string(NO_CHARACTERS));
    enterFarm();
    // The save had 0 as its last log time, so this change writes the log as well as the save, and
    // the reset has both files to delete.
    GameStateHolder::adddGold(20);
    settleWrites();
    ASSERT_TRUE(Utils::isFileExist(SaveData::LOG_FILE));
    SaveData::resetGame();
    EXPECT_FALSE(Utils::isFileExist(SaveData::SAVE_FILE));
    EXPECT_FALSE(Utils::isFileExist(SaveData::LOG_FILE));
    // The running game keeps its 180 + 20 gold after the reset, and its next change creates the
    // save file again with 201.
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), 200);
    // A second reset finds neither file and must cope with that.
    EXPECT_NO_THROW(SaveData::resetGame());
    GameStateHolder::adddGold(1);
    EXPECT_NE(storedSave().find(u";201;"), std::u16string::npos);
}

TEST_F(SaveFileTest, CipherAndDecipherFileAreInverse) {
    Utils::writeFile("inspect.txt", u"2;\u0633;#");
    settleWrites();
    // Each conversion replaces the file through the write queue, so the writes have to settle
    // before the content is read or converted again.
    SaveData::cipherFile("inspect.txt");
    settleWrites();
    EXPECT_EQ(TextCodec::toUtf8(Utils::readFile("inspect.txt")), XORcipher::encode(u"2;\u0633;#"));
    SaveData::decipherFile("inspect.txt");
    settleWrites();
    EXPECT_EQ(Utils::readFile("inspect.txt"), u"2;\u0633;#");
}

}  // namespace
}  // namespace farm
