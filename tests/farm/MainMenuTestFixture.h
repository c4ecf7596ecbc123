#pragma once
// A game started as the player starts it, left on its main menu: the splash has gone, the
// news line's request waits for the test's answer, and a scripted text field stands in for the
// platform's.

#include <string>

#include "WorldFixture.h"
#include "farm/SaveData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "platform/Overlay.h"
#include "platform/Services.h"
#include "support/FakeHttpClient.h"
#include "support/RecordingBrowser.h"

namespace farm::test {

// Keeps what is typed as the platform's field does: control characters dropped, at most
// the box's length in UTF-16 units, every change told.
class ScriptedTextInput final : public platform::TextInput {
  public:
    void show(const platform::TextInputBox& box, std::u16string initial, Changed changed) override {
        box_ = box;
        text_ = std::move(initial);
        changed_ = std::move(changed);
        visible_ = true;
        ++shows;
    }
    void hide() override {
        visible_ = false;
        changed_ = {};
    }
    bool visible() const override { return visible_; }
    std::u16string text() const override { return text_; }
    const platform::TextInputBox& box() const { return box_; }

    void type(std::u16string_view typed) {
        for (char16_t c : typed) {
            if (!visible_ || text_.size() >= static_cast<std::size_t>(box_.maxLength))
                return;
            text_ += c;
            if (changed_)
                changed_(text_);
        }
    }
    void backspace() {
        if (text_.empty())
            return;
        text_.pop_back();
        if (changed_)
            changed_(text_);
    }

    int shows = 0;

  private:
    platform::TextInputBox box_;
    std::u16string text_;
    Changed changed_;
    bool visible_ = false;
};

class MainMenuFixture : public WorldFixture {
  protected:
    static inline const std::string FEED_URL =
        std::string(OnlineHooks::DEFAULT_BASE_ADDRESS) + std::string(OnlineHooks::FEED_PATH);

    MainMenuFixture() { platform::services().textInput = &input; }
    ~MainMenuFixture() override { platform::services().textInput = nullptr; }

    // The game on a screen of this shape, its logo splash gone.
    void startGame(double aspectRatio = 1.5) {
        stage = scene::Stage::create(960, static_cast<float>(960 / aspectRatio));
        game = FarmGame::create(stage->juggler(), aspectRatio);
        stage->addChild(game);
        seconds(2.05);
    }
    void seconds(double s) { frames(static_cast<int>(s / FRAME + 0.5)); }
    // A farm saved once at the tutorial's end, then the game closed: the next start is no
    // first run, and its farm opens without a conversation.
    void leaveASave() {
        startGame();
        game->play();
        seconds(0.2);
        FarmGame::tutorialStage = SaveData::SAVING_STAGE;
        GameStateHolder::addXP(0);
        services.files.waitForWrites();
        game->removeFromParent();
        game.reset();
        resetGameState();
    }
    // Into the saved farm from a new start.
    void enterSavedFarm() {
        leaveASave();
        startGame();
        game->play();
        seconds(0.2);
    }
    MainMenu& menu() { return *game->mainMenu; }
    // The middle of an object as it shows on the stage.
    Point middleOf(const scene::DisplayObject& object) {
        const scene::Rect box = object.getBounds(stage.get());
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void tapOn(const scene::DisplayObject& object) { tap(middleOf(object)); }
    bool onRoot(const scene::DisplayObject& object) { return object.parent().get() == game.get(); }
    bool dialogShown() { return FarmGame::yesNoDialog() && onRoot(*FarmGame::yesNoDialog()); }
    // Opens the settings panel and waits for both moves.
    void openSettings() {
        tapOn(*menu().settingButton());
        seconds(1.05);
    }

    test_support::FakeHttpClient& http() { return *httpClient; }
    const std::vector<std::string>& opened() {
        return static_cast<test_support::RecordingBrowser*>(platform::services().browser)->opened();
    }

    ScriptedTextInput input;
    test_support::FakeHttpClient* httpClient =
        static_cast<test_support::FakeHttpClient*>(platform::services().http);
};

}  // namespace farm::test
