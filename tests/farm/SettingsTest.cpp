/*
 * Works the settings panel through taps and checks both what is shown and what reaches the disk.
 * The sound switch acts at once and stores its state, while reset, backup and restore first ask
 * through the one dialog that FarmGame shares, and act on Yes. Support and help open screens of
 * their own and lead back to the menu. Settings files are looked up directly in the storage
 * folder, after the queued writes have landed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MainMenuTestFixture.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/GuideScreen.h"
#include "farm/hud/HUD.h"
#include "farm/hud/SupportScreen.h"
#include "farm/hud/mainmenu/SettingsScreen.h"

namespace farm {
namespace {

class SettingsTest : public test::MainMenuFixture {
  protected:
    SettingsScreen& panel() { return *menu().settings(); }
    void tapButton(SettingsScreen::ButtonIndex which) { tapOn(*panel().button(which)); }
    // Goes to the file itself and not through Utils, so a test sees what is really on disk.
    std::filesystem::path stored(std::string_view name) {
        return services.folder() / "data" / std::string(name);
    }
    bool storedExists(std::string_view name) {
        // Without waiting, a write or deletion still in the queue would give the wrong answer.
        services.files.waitForWrites();
        return std::filesystem::exists(stored(name));
    }
    std::u16string dialogText() { return FarmGame::yesNoDialog()->message()->text(); }
    void tapYes() { tapOn(*FarmGame::yesNoDialog()->yesButton()); }
    void tapNo() { tapOn(*FarmGame::yesNoDialog()->noButton()); }
    void tapBox() { tapOn(*FarmGame::yesNoDialog()->box()); }
    // Null unless the support screen is the topmost child of the game.
    std::shared_ptr<SupportScreen> supportShown() {
        return std::dynamic_pointer_cast<SupportScreen>(game->getChildAt(game->numChildren() - 1));
    }
};

TEST_F(SettingsTest, TheSoundSwitchSlidesOnlyFromItsSliderAndOnceForTwoQuickTaps) {
    // Stored before startGame, since the switch has to come up in the off position from the
    // setting on disk.
    SaveData::saveBoolean(false, "sound");
    services.files.waitForWrites();
    startGame();
    openSettings();
    const OnOffSwitch& sound = *panel().soundSwitch();
    EXPECT_EQ(sound.state(), 0);
    EXPECT_FLOAT_EQ(sound.slider()->x(), OnOffSwitch::OFF_X);
    EXPECT_FLOAT_EQ(sound.offPicture()->alpha(), 1);

    // The pictures beside the slider take no tap.
    const scene::Rect box = sound.getBounds(stage.get());
    tap({box.x + 10, box.y + box.height / 2});
    EXPECT_EQ(sound.state(), 0);

    tapOn(*sound.slider());
    // State, volume and music change with the tap; the slider and the fading picture take 0.25
    // seconds to catch up. That is why the positions are checked further down, after the time has
    // run.
    EXPECT_EQ(sound.state(), 1);
    EXPECT_TRUE(FarmGame::soundOn());
    EXPECT_EQ(services.sound.globalVolume(), 1);
    EXPECT_TRUE(services.sound.isPlaying("menu_background"));
    tapOn(*sound.slider());  // inside the 0.25 s move: lost
    EXPECT_EQ(sound.state(), 1);
    // Runs past the end of the move, so the slider accepts the next tap again.
    seconds(0.3);
    EXPECT_FLOAT_EQ(sound.slider()->x(), OnOffSwitch::ON_X);
    EXPECT_FLOAT_EQ(sound.slider()->y(), OnOffSwitch::SLIDER_Y);
    EXPECT_FLOAT_EQ(sound.offPicture()->alpha(), 0);
    services.files.waitForWrites();
    std::ifstream setting(stored("sound"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(setting), {}), "true");

    tapOn(*sound.slider());
    EXPECT_FALSE(FarmGame::soundOn());
    EXPECT_EQ(services.sound.globalVolume(), 0);
}

TEST_F(SettingsTest, AButtonBlinksBesideItsAction) {
    startGame();
    openSettings();
    const SettingMenuButton& help = *panel().button(SettingsScreen::HELP);
    tapOn(help);
    seconds(0.25);
    // The lit face is full after a quarter of a second and gone after about half. The help action
    // has already replaced the menu by then, and the blink must still run to its end. The
    // tolerance allows for the frame steps.
    EXPECT_NEAR(help.litFace()->alpha(), 1, 0.1);
    seconds(0.27);
    EXPECT_NEAR(help.litFace()->alpha(), 0, 0.1);
}

TEST_F(SettingsTest, ResetAsksAndOnYesDeletesTheSaveAndTheLog) {
    startGame();
    // The content need not be a real save: the reset deletes the files without reading them. They
    // are written after startGame, so no farm is running from them.
    Utils::writeFile(SaveData::SAVE_FILE, u"saved");
    Utils::writeFile(SaveData::LOG_FILE, u"log");
    openSettings();
    tapButton(SettingsScreen::RESET);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogText(), StringsData::RESET_GAME_MESSAGE);
    tapNo();
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(storedExists(SaveData::SAVE_FILE));

    tapButton(SettingsScreen::RESET);
    tapYes();
    // No kept the files, Yes must remove them. The same dialog then shows the result without its
    // Yes button, and a tap on its box closes it.
    EXPECT_FALSE(storedExists(SaveData::SAVE_FILE));
    EXPECT_FALSE(storedExists(SaveData::LOG_FILE));
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialogText(), StringsData::RESET_GAME_DONE);
    EXPECT_FALSE(FarmGame::yesNoDialog()->yesButton()->visible());
    tapBox();
    EXPECT_FALSE(dialogShown());
    // The next play is a first run again.
    EXPECT_TRUE(SaveData::isFirstRun());
}

TEST_F(SettingsTest, AResetUnderTheRunningFarmKeepsItFromSavingAgain) {
    enterSavedFarm();
    ASSERT_TRUE(storedExists(SaveData::SAVE_FILE));

    // The way back to the menu with the farm still alive behind it: avatar, avatar menu, home
    // button. This is what sets the case apart from a reset before any play.
    tapOn(*HUD::infobox()->avatar());
    tapOn(*HUD::avatarMenu()->homeButton());
    openSettings();
    tapButton(SettingsScreen::RESET);
    tapYes();
    EXPECT_FALSE(storedExists(SaveData::SAVE_FILE));
    const text::Resources& resources = services.resources;
    // With a farm running, the dialog must show a message other than the usual one. Checking the
    // resource first tells a missing text apart from a wrong one.
    ASSERT_TRUE(resources.contains(std::string(SettingsScreen::RESTART_MESSAGE)));
    EXPECT_NE(dialogText(), StringsData::RESET_GAME_DONE);
    EXPECT_FALSE(dialogText().empty());

    tapBox();
    tapOn(*menu().playButton());
    // XP gained normally sets off a save. After the reset it must not, or the deleted farm would
    // come back from the state still in memory.
    GameStateHolder::addXP(10);
    seconds(1);
    EXPECT_FALSE(storedExists(SaveData::SAVE_FILE));
    // Not at the end of the run either.
    game->removeFromParent();
    // Taking the game down is the last chance for a save to be written, so the file is looked for
    // once more.
    game.reset();
    EXPECT_FALSE(storedExists(SaveData::SAVE_FILE));
}

TEST_F(SettingsTest, SupportOpensItsScreenWhoseAddressOpensTheSite) {
    startGame();
    openSettings();
    tapButton(SettingsScreen::SUPPORT);
    const auto support = supportShown();
    ASSERT_TRUE(support);
    EXPECT_EQ(support->heading()->text(), StringsData::SUPPORT_TEXT);
    const std::string lines = FarmGame::deviceID + "\n" + OnlineHooks::siteAddress;
    // The string is widened byte by byte, which matches as long as the device id and the address
    // are plain ASCII.
    EXPECT_EQ(support->address()->text(), std::u16string(lines.begin(), lines.end()));
    EXPECT_EQ(support->address()->fontName(), "Verdana");
    // The address fits its box at the size asked for.
    const scene::Rect drawn = support->address()->textBounds();
    EXPECT_LE(drawn.width, 400);
    // The box is centred vertically and rounded down to a whole unit, so an odd remainder does not
    // leave it on half a unit.
    EXPECT_FLOAT_EQ(
        support->box()->y(),
        std::floor((static_cast<float>(FarmGame::maxY) - support->box()->height()) / 2));

    tapOn(*support->address());
    ASSERT_EQ(opened().size(), 1u);
    // The address opened is baseAddress, not the siteAddress shown in the text. The screen stays
    // open after that tap; the later tap in the corner, outside the box, closes it.
    EXPECT_EQ(opened()[0], OnlineHooks::baseAddress);
    EXPECT_TRUE(onRoot(*support));
    tap({20, 20});
    EXPECT_FALSE(onRoot(*support));
    EXPECT_TRUE(onRoot(menu()));
}

TEST_F(SettingsTest, HelpShowsTheGuideInPlaceOfTheMenuAndItsBackButtonReturns) {
    startGame();
    openSettings();
    tapButton(SettingsScreen::HELP);
    EXPECT_FALSE(onRoot(menu()));
    ASSERT_TRUE(onRoot(*game->guideScreen()));
    tapOn(*game->guideScreen()->backButton());
    EXPECT_FALSE(game->guideScreen()->parent());
    // The menu must be back as the topmost child, with the settings still open as the player left
    // them.
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1), game->mainMenu);
    EXPECT_TRUE(menu().settingIsDisplayed);
}

TEST_F(SettingsTest, BackupAndRestoreAskFirstAndStartTheOnlineFlowsOnYes) {
    startGame();
    int uploads = 0, restores = 0;
    // Counters take the place of the online flows, so nothing goes over the network. They capture
    // local variables by reference and may be called just while this test runs.
    OnlineHooks::uploadSave = [&] { ++uploads; };
    OnlineHooks::restoreSave = [&] { ++restores; };
    openSettings();
    struct Case {
        SettingsScreen::ButtonIndex button;
        std::u16string_view question;
        float size;
    };
    const Case cases[] = {
        {SettingsScreen::BACKUP, SettingsScreen::BACKUP_QUESTION, 25},
        {SettingsScreen::RESTORE, SettingsScreen::RESTORE_QUESTION, 28},
    };
    // The first round answers No to both questions and must start nothing; the second answers Yes,
    // and each flow must run exactly once. A hook called on opening the dialog would be caught in
    // the first round.
    for (const Case& c : cases) {
        tapButton(c.button);
        ASSERT_TRUE(dialogShown());
        EXPECT_EQ(dialogText(), c.question);
        // The two questions use different font sizes in one shared dialog, so the size has to be
        // set anew with each question.
        EXPECT_EQ(FarmGame::yesNoDialog()->message()->fontSize(), c.size);
        tapNo();
        EXPECT_EQ(uploads + restores, 0);
    }
    for (const Case& c : cases) {
        tapButton(c.button);
        tapYes();
    }
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(restores, 1);
}

}  // namespace
}  // namespace farm
