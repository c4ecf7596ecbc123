/*
 * Puts saves on disk, enters the farm and checks both the loaded state and the save written
 * afterwards. The parameterised suites cover saves that are unreadable as a whole, which are moved
 * aside, and saves with single bad values, which load without them. The later suites count save
 * writes while files fail to be written, while holds are open and while a building is lifted. Most
 * checks follow one pattern: make a gain in gold, settle the writes, then look for the new amount
 * in the deciphered save.
 */
#include <gtest/gtest.h>

#include <system_error>

#include "SaveFixture.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/XORcipher.h"
#include "farm/display/AlphaMask.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/DeleteBuildingDialog.h"

namespace farm {
namespace {

using test::SaveFixture;

constexpr std::u16string_view CHARACTERS = u"true;false;false;false;false;false;";
// Two buildings of the first farm's kind: a finished worker house and a tree.
constexpr std::u16string_view GOOD_RECORDS = u"99;54;2;0;0;2;0;0;0;;82;48;81;0;0;2;0;0;0;;";

std::u16string goodSave() {
    // The '#' signs part four sections: the header, the building records after "0;0;0;0;", an
    // empty one, and the characters. A record begins with column, row and type, so "99;54;2;" is
    // type 2 at buildingsData[99][54].
    return SaveFixture::header() + u"#0;0;0;0;" + std::u16string(GOOD_RECORDS) + u"##" +
           std::u16string(CHARACTERS);
}

struct Damage {
    const char* name;
    std::string (*ciphered)();
};

// Each entry is a function, so the text is enciphered when its test runs and not while statics are
// still being initialised. The entries fail at different depths: some cannot be deciphered into a
// save at all, others decipher well but have a section too few, a version that is no number, or a
// header cut short.
const Damage DAMAGES[] = {
    {"truncated", [] { return XORcipher::encode(goodSave()).substr(0, 40); }},
    {"not_base64", [] { return std::string("this is no save, friend!"); }},
    {"wrong_key",
     [] {
         // The key is shared state. It has to be reset before the game reads the file, or the same
         // wrong key would decipher it and nothing would be damaged.
         XORcipher::KEY = u"another key";
         const std::string text = XORcipher::encode(goodSave());
         XORcipher::reset();
         return text;
     }},
    {"three_sections",
     [] { return XORcipher::encode(SaveFixture::header() + u"#0;0;0;0;#" + u"true;"); }},
    {"version_x", [] { return XORcipher::encode(u"x" + goodSave().substr(1)); }},
    {"short_header",
     [] {
         return XORcipher::encode(u"2;3;1;0;Sara;250;#0;0;0;0;##" + std::u16string(CHARACTERS));
     }},
};

class DamagedSave : public SaveFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, IsMovedAsideAndTheFarmStartsAnew) {
    const std::string ciphered = GetParam().ciphered();
    writeSaveFile(ciphered);
    // A fatal failure inside a helper only returns from that helper; the macro makes it end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(enterFarmAtFirstQuest());
    const std::string aside = std::string(SaveData::DAMAGED_PREFIX) + "1718000000000";
    ASSERT_TRUE(Utils::isFileExist(aside));
    EXPECT_EQ(TextCodec::toUtf8(Utils::readFile(aside)), ciphered);
    EXPECT_TRUE(SaveData::isFirstRun());
    EXPECT_EQ(FarmGame::tutorialStage, 1);
    EXPECT_EQ(SaveData::saveTimeStamp, 0);
    ASSERT_TRUE(FarmGame::yesNoDialog());
    EXPECT_EQ(FarmGame::yesNoDialog()->parent().get(), game.get()) << "the player is told";
    // The first farm's worker house, and the game state of a new player.
    EXPECT_EQ(ground().buildingsData[99][54].typeId, 2);
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), 200);

    // Playing on never touches the moved file.
    FarmGame::tutorialStage = SaveData::SAVING_STAGE;
    // The new farm stands at tutorial stage 1, so the stage is moved to SAVING_STAGE before the
    // gain that is to be saved. The new player's 200 gold plus 1 gives the ";201;" looked for
    // below.
    GameStateHolder::adddGold(1);
    settleWrites();
    EXPECT_EQ(TextCodec::toUtf8(Utils::readFile(aside)), ciphered);
    EXPECT_NE(storedSave().find(u";201;"), std::u16string::npos);
}

// The entry names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Save, DamagedSave, ::testing::ValuesIn(DAMAGES),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry spoils either one building record or the header's worker count. Entries that set only a
// record keep the valid count of 3.
struct BadRecord {
    const char* name;
    std::u16string_view record;
    std::u16string_view workers = u"3";
    std::uint32_t loadedWorkers = 3;
};

// Column 150 is the first outside a ground 150 cells wide, and 22501 is 150 * 150 + 1, one worker
// more than such a ground has cells. A count out of range loads as 0 and is not cut down to the
// limit, while 30 is kept as it is.
const BadRecord BAD_RECORDS[] = {
    {"column_150", u"150;60;81;0;0;2;0;0;0;;"},
    {"type_999", u"110;60;999;0;0;2;0;0;0;;"},
    {"crop_99", u"110;60;1;0;0;2;1;99;1718000000000;;"},
    {"partial_last_record", u"110;60;81;0;0;"},
    {"workers_minus_one", u"", u"-1", 0},
    {"workers_past_one_per_cell", u"", u"22501", 0},
    {"workers_many_kept", u"", u"30", 30},
};

class SkippedRecord : public SaveFixture, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(SkippedRecord, IsLeftOutWhileTheRestLoads) {
    const BadRecord& bad = GetParam();
    // The bad record follows the two good ones, so the gold, characters and both buildings checked
    // below must survive it.
    writeSave(SaveFixture::header(u"2", NOW - HOUR, NOW - HOUR, u"Sara", u"180", bad.workers) +
              u"#0;0;0;0;" + std::u16string(GOOD_RECORDS) + std::u16string(bad.record) + u"##" +
              std::u16string(CHARACTERS));
    ASSERT_NO_FATAL_FAILURE(enterFarm());
    EXPECT_FALSE(SaveData::isFirstRun());
    EXPECT_EQ(FarmGame::tutorialStage, SaveData::SAVING_STAGE);
    EXPECT_EQ(ground().buildingsData[99][54].typeId, 2);
    EXPECT_EQ(ground().buildingsData[82][48].typeId, 81);
    // Type -1 marks a cell without a building. The records with a bad type, a bad crop or missing
    // fields all name this cell.
    EXPECT_EQ(ground().buildingsData[110][60].typeId, -1);
    EXPECT_EQ(GameStateHolder::currentWorkers(), bad.loadedWorkers);
    EXPECT_EQ(GameStateHolder::currentGoldAmount(), 180);
    EXPECT_TRUE(shownCharacters()[0]);
    EXPECT_EQ(ground().workers.size(), bad.loadedWorkers);
}

INSTANTIATE_TEST_SUITE_P(Save, SkippedRecord, ::testing::ValuesIn(BAD_RECORDS),
                         [](const auto& info) { return std::string(info.param.name); });

class SaveWriteFailures : public SaveFixture {
  protected:
    void SetUp() override {
        writeSave(goodSave());
        enterFarm();
        // An attempt is counted before the throw, so `saveWrites` includes failed writes.
        // `failing` is read at each rename, which lets a test repair the disk midway. Other files
        // are renamed as usual.
        services.files.setBeforeRename([this](const std::string& name) {
            if (!name.ends_with(SaveData::SAVE_FILE))
                return;
            ++saveWrites;
            if (failing)
                throw std::system_error(std::make_error_code(std::errc::no_space_on_device));
        });
    }
    // Lets `seconds` pass a frame at a time, the writes landing and answering each frame.
    void play(float seconds) {
        // The division is cut to a whole number and one frame added, so at least `seconds` pass.
        // Writes settle before each frame so that the frame sees their outcome, and once more at
        // the end for what the last frame asked.
        for (int i = 0; i < static_cast<int>(seconds / FRAME) + 1; ++i) {
            settleWrites();
            frames();
        }
        settleWrites();
    }
    bool told() const {
        // The dialog object alone is not enough: it counts as shown only while it has a parent.
        return FarmGame::yesNoDialog() && FarmGame::yesNoDialog()->parent() != nullptr;
    }
    bool failing = true;
};

// Counted from the gain, the retries fall at about 1 s, 3 s and 7 s. The steps played add up to
// 0.5, 1.1, 2.6, 3.2 and 7.3 s, so each check stands clearly before or after a retry.
TEST_F(SaveWriteFailures, RetryThreeTimesWithGrowingDelayThenTellThePlayerOnce) {
    GameStateHolder::adddGold(1);
    play(0.5f);
    EXPECT_EQ(saveWrites, 1);
    play(0.6f);
    EXPECT_EQ(saveWrites, 2) << "first retry after 1 s";
    play(1.5f);
    EXPECT_EQ(saveWrites, 2) << "the second waits 2 s";
    play(0.6f);
    EXPECT_EQ(saveWrites, 3);
    play(4.1f);
    EXPECT_EQ(saveWrites, 4) << "the third after 4 s";
    EXPECT_TRUE(told());
    play(20);
    EXPECT_EQ(saveWrites, 4) << "no fourth retry";

    // The first dialog has to be closed, or told() would stay true because of it.
    FarmGame::exitYesNoDialog();
    GameStateHolder::adddGold(1);
    play(0.5f);
    EXPECT_EQ(saveWrites, 5) << "the next gain tries again";
    EXPECT_FALSE(told()) << "the player is told once";

    failing = false;
    GameStateHolder::adddGold(1);
    play(0.5f);
    // The two gains whose writes failed were still kept in memory: 180 + 1 + 1 + 1 = 183.
    EXPECT_NE(storedSave().find(u";183;"), std::u16string::npos);
}

TEST_F(SaveWriteFailures, ASettingThatFailsSavesAgain) {
    failing = false;
    // This replaces the hook from SetUp, so it has to count the save writes itself. Only the sound
    // setting fails here; the save file can be written.
    services.files.setBeforeRename([this](const std::string& name) {
        if (name.ends_with(SaveData::SAVE_FILE))
            ++saveWrites;
        if (name.ends_with("sound"))
            throw std::system_error(std::make_error_code(std::errc::read_only_file_system));
    });
    FarmGame::setSoundOn(false);
    // 1.2 s is long enough for a retry that waits 1 s.
    play(1.2f);
    EXPECT_EQ(saveWrites, 1);
}

class SaveHolds : public SaveFixture {};

TEST_F(SaveHolds, LoadingWritesOneSaveWhenAskedAndNoneOtherwise) {
    // A shop whose five hours of building ran out while the game was closed pays its XP on
    // load: the save that asks for is written once, with the whole farm.
    writeSave(header(u"2", NOW - 10 * HOUR) + u"#0;0;0;0;" + std::u16string(GOOD_RECORDS) +
              u"110;60;33;0;1717900000000;0;0;0;0;;##" + std::u16string(CHARACTERS));
    enterFarm();
    settleWrites();
    EXPECT_EQ(saveWrites, 1);
    // The shop is the last building record and the characters come after it, so finding both shows
    // that the save was not written from a half-loaded farm.
    const std::u16string text = storedSave();
    EXPECT_NE(text.find(u";Sara;750;"), std::u16string::npos) << "the shop's XP paid";
    EXPECT_NE(text.find(u"110;60;33;0;"), std::u16string::npos) << TextCodec::toUtf8(text);
    EXPECT_TRUE(text.ends_with(CHARACTERS)) << "characters as loaded";
}

TEST_F(SaveHolds, ALoadThatAsksNothingWritesNothing) {
    writeSave(goodSave());
    enterFarm();
    settleWrites();
    EXPECT_EQ(saveWrites, 0);
    // Comparing the whole text also shows that loading left the file's content as it was.
    EXPECT_EQ(storedSave(), goodSave());
}

TEST_F(SaveHolds, HoldsNestAndTheLastToEndWritesOneSave) {
    writeSave(goodSave());
    enterFarm();
    {
        // `other` is ended by hand while `restore` lasts until the closing brace. The two gains
        // made meanwhile end up in a single write, 180 + 2 = 182, and not in one write each.
        SaveData::Hold restore = SaveData::holdSaves();
        SaveData::Hold other = SaveData::holdSaves();
        GameStateHolder::adddGold(1);
        GameStateHolder::adddGold(1);
        other.end();
        settleWrites();
        EXPECT_EQ(saveWrites, 0);
        EXPECT_TRUE(SaveData::savesHeld());
    }
    settleWrites();
    EXPECT_FALSE(SaveData::savesHeld());
    EXPECT_EQ(saveWrites, 1);
    EXPECT_NE(storedSave().find(u";182;"), std::u16string::npos);
}

class LiftedBuilding : public SaveFixture {
  protected:
    // A shop on the farm, picked up in edit mode by a tap on its picture.
    void SetUp() override {
        writeSave(header() + u"#0;0;0;0;110;50;33;1;1717900000000;2;0;0;0;;##" +
                  std::u16string(CHARACTERS));
        enterFarm();
        // The test supplies its own delete dialog and keeps a pointer to it, so that it can find
        // and tap the yes button.
        WorldCallbacks::showDeleteDialog = [this] {
            dialog = DeleteBuildingDialog::create(FarmGame::maxY,
                                                  [this] { dialog->removeFromParent(); });
            game->addChild(dialog);
        };
        GameStateHolder::currentGameState = GameState::EditMode;
        frames();
        const auto image = ground().buildingsData[110][50].buildingImage;
        ASSERT_TRUE(image);
        const AlphaMask& mask = AlphaMask::of(BuildingsData::getBuildingTextureName(33));
        // A tap has to land on a visible part of the picture. The search climbs the middle column
        // from 20 rows above the bottom row and stops at the first opaque pixel, with x == 0
        // meaning none found yet.
        Point onShop{};
        for (int y = mask.height() - 21; y > 0 && onShop.x == 0; --y)
            if (mask.opaqueAt(mask.width() / 2, y))
                onShop = stagePointIn(
                    *image, {static_cast<float>(mask.width() / 2), static_cast<float>(y)});
        tap(onShop);
        // These checks are fatal because the tests below start from a lifted shop; when one fails
        // in SetUp, the test body is not run.
        ASSERT_EQ(GameStateHolder::currentGameState, GameState::EditBuilding);
        ASSERT_TRUE(SaveData::savesHeld());
        // The gain asks for a save, but one written now would lack the shop. The 180 + 7 = 187
        // gold must therefore wait until the hold ends.
        GameStateHolder::adddGold(7);
        settleWrites();
        ASSERT_EQ(saveWrites, 0) << "the shop's cells are free while it is lifted";
    }
    std::shared_ptr<DeleteBuildingDialog> dialog;
};

TEST_F(LiftedBuilding, PutDownAgainItIsSavedWithTheGainMadeMeanwhile) {
    // Accepting ends the hold, and the one write that follows carries both the shop's unchanged
    // record and the gold gained while it was lifted.
    tapTool(*ground().buildTools->acceptButton);
    settleWrites();
    EXPECT_FALSE(SaveData::savesHeld());
    EXPECT_EQ(saveWrites, 1);
    const std::u16string text = storedSave();
    EXPECT_NE(text.find(u";187;"), std::u16string::npos);
    EXPECT_NE(text.find(u"110;50;33;1;1717900000000;"), std::u16string::npos)
        << TextCodec::toUtf8(text);
}

TEST_F(LiftedBuilding, LeftLiftedByAnotherFlowItGoesBackWhereItStood) {
    // As a quest's dialogue ends any tool: straight to normal play.
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
    // No tool button is tapped; the frame after the state change has to put the shop back and end
    // the hold.
    frames();
    EXPECT_EQ(GameStateHolder::currentGameState, GameState::GameScreenNormal);
    EXPECT_EQ(ground().buildingTobuild->parent(), nullptr);
    EXPECT_TRUE(ground().buildingsData[110][50].buildingImage->visible());
    // The 1 after type 33 in the saved record is the flip, which must survive the lifting.
    EXPECT_TRUE(ground().buildingsData[110][50].flip);
    settleWrites();
    EXPECT_FALSE(SaveData::savesHeld());
    EXPECT_EQ(saveWrites, 1);
    EXPECT_NE(storedSave().find(u"110;50;33;1;1717900000000;"), std::u16string::npos);
}

TEST_F(LiftedBuilding, DeletedItEndsTheHoldAndTheSaveHasItNoMore) {
    // Cancelling a lifted building only opens the dialog; the shop goes once yes is tapped.
    tapTool(*ground().buildTools->cancelButton);
    ASSERT_TRUE(dialog && dialog->parent());
    const scene::DisplayObject& yes = *dialog->yesButton();
    tap(stagePointIn(yes, {yes.width() / 2, yes.height() / 2}));
    settleWrites();
    EXPECT_FALSE(SaveData::savesHeld());
    EXPECT_EQ(saveWrites, 1);
    const std::u16string text = storedSave();
    // Still 187, so deleting the shop changes no gold. No other field of this save may be 33,
    // since the next check searches the whole text for it.
    EXPECT_NE(text.find(u";187;"), std::u16string::npos);
    EXPECT_EQ(text.find(u";33;"), std::u16string::npos) << TextCodec::toUtf8(text);
}

}  // namespace
}  // namespace farm
