/*
 * Lays out the sound switch and five buttons over the panel picture and ties each to a game-wide
 * action. Reset, backup and restore first ask through the yes/no dialog and act in its callback;
 * support and help open their screens directly. The actions are static and hold no pointer to the
 * panel, so a dialog can outlive it.
 */
#include "farm/hud/mainmenu/SettingsScreen.h"

#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/SaveData.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/SupportScreen.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "platform/Services.h"
#include "scene/Image.h"

namespace farm {

namespace {

constexpr float CONTROL_X = 27;
constexpr float SWITCH_Y = 79;
// Indexed like ButtonIndex and the actions in build: entry 3, y 343, is BACKUP.
constexpr std::array<float, 5> BUTTON_Y = {152, 220, 281, 343, 403};

// The online code installs the flows; without it a yes only closes the question.
void startFlow(const std::function<void()>& flow) {
    if (flow)
        flow();
}

}  // namespace

std::shared_ptr<SettingsScreen> SettingsScreen::create() {
    auto screen = std::make_shared<SettingsScreen>();
    screen->build();
    return screen;
}

void SettingsScreen::build() {
    addChild(scene::Image::create(MainMenu::getTexture("setting_back_txt")));
    // The switch starts from the game's current sound setting and writes each change back to it.
    sound_ = OnOffSwitch::create(MainMenu::getTexture("on_txt"), MainMenu::getTexture("off_txt"),
                                 FarmGame::soundOn(),
                                 [](std::int32_t state) { FarmGame::setSoundOn(state == 1); });
    sound_->setPosition(CONTROL_X, SWITCH_Y);
    addChild(sound_);
    // The order must match ButtonIndex, since button() looks up by that number; moving one entry
    // means moving the enum value and its place in BUTTON_Y too.
    const std::array<std::function<void()>, 5> actions = {
        &SettingsScreen::askReset, &SettingsScreen::openSupport, &FarmGame::showGuideScreen,
        &SettingsScreen::askBackup, &SettingsScreen::askRestore};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = SettingMenuButton::create(actions[i]);
        buttons_[i]->setPosition(CONTROL_X, BUTTON_Y[i]);
        addChild(buttons_[i]);
    }
}

void SettingsScreen::askReset() {
    FarmGame::showYesNoDialog(&SettingsScreen::resetConfirmed,
                              std::u16string(StringsData::RESET_GAME_MESSAGE));
}

// The stored game is reset first in both cases. With no farm in memory the plain message is
// enough; with one, saving must also stop.
void SettingsScreen::resetConfirmed() {
    SaveData::resetGame();
    if (!Ground::exists()) {
        FarmGame::showYesNoDialog(nullptr, std::u16string(StringsData::RESET_GAME_DONE), false);
        return;
    }
    // The running farm would write itself back at its next gain: this run saves no more.
    FarmGame::stopSavingForThisRun();
    const text::Resources& resources = *platform::services().resources;
    const std::string name(RESTART_MESSAGE);
    // Falls back to the ordinary reset message when the restart text is not embedded.
    const std::u16string message = resources.contains(name)
                                       ? TextCodec::fromUtf8(resources.text(name))
                                       : std::u16string(StringsData::RESET_GAME_DONE);
    FarmGame::showYesNoDialog(nullptr, message, false);
}

void SettingsScreen::openSupport() {
    FarmGame::instance().addChild(SupportScreen::create());
}

void SettingsScreen::askBackup() {
    // The hook is read when the player says yes, not when the panel is built, so a flow installed
    // later still runs.
    FarmGame::showYesNoDialog([] { startFlow(OnlineHooks::uploadSave); },
                              std::u16string(BACKUP_QUESTION), true, true, BACKUP_QUESTION_SIZE);
}

void SettingsScreen::askRestore() {
    FarmGame::showYesNoDialog([] { startFlow(OnlineHooks::restoreSave); },
                              std::u16string(RESTORE_QUESTION), true, true, RESTORE_QUESTION_SIZE);
}

}  // namespace farm
