#pragma once
// The root game object: owns every screen, holds the few globals the whole game reads (the
// visible height, the sound switch, the tutorial stage, the device identifier) and hosts the
// one yes/no box.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "farm/Platform.h"
#include "farm/SaveData.h"
#include "farm/hud/YesNoDialog.h"
#include "platform/Application.h"
#include "scene/Juggler.h"
#include "scene/Sprite.h"

namespace farm {

class Ground;
class GuideScreen;
class MainMenu;
class NewsLine;
class RainbowTutorialDialog;

class FarmGame : public scene::Sprite {
  public:
#ifdef FARM_WIN_TEST
    static constexpr int platform = Platform::WIN_TEST;
#else
    static constexpr int platform = Platform::BAZAAR;
#endif
    static constexpr std::u16string_view EXIT_QUESTION = u"?kÄ¼{Â¶ ZnIi ÁpIM pH";
    static constexpr std::u16string_view CLOCK_MESSAGE = u"!S–Iw RIµÃÊ¹U nj I‰i";

    // `aspectRatio` is the screen's width over its height; `juggler` runs the game's timed
    // calls (the stage's).
    static std::shared_ptr<FarmGame> create(scene::Juggler& juggler, double aspectRatio);
    FarmGame(scene::Juggler& juggler, double aspectRatio);
    ~FarmGame() override;

    static FarmGame& instance();
    static bool exists() {
        return instance_ != nullptr;
    }
    static scene::Juggler& juggler();

    // Visible height in root units; the width is always 960.
    static double maxY;
    static std::string deviceID;
    static std::int32_t tutorialStage;

    static bool soundOn() {
        return soundOn_;
    }
    // Stores the switch and sets the global volume to match.
    static void setSoundOn(bool on);

    static void showYesNoDialog(YesNoDialog::Callback callback, std::u16string text,
                                bool showButtons = true, bool touchClose = true,
                                float fontSize = YesNoDialog::DEFAULT_FONT_SIZE);
    static void exitYesNoDialog();
    static const std::shared_ptr<YesNoDialog>& yesNoDialog() {
        return dialog_;
    }

    // The back key asks whether to leave, on every screen. True: the key was used.
    static bool onKeyPress(::platform::Key key);
    static void onDeactivate();
    static void onActivate();

    // The build target followed by 15 hex digits of the MD5 of the device's identifier.
    static std::string generateDeviceID(int target);

    // Builds the farm, or shows it again when it exists.
    void play();
    // The menu in place of the guide, and back.
    static void showGuideScreen();
    static void ExitGuideScreen();
    // After a reset under a running farm: its next gain would write the farm back.
    static void stopSavingForThisRun();

    // The menu shown, or none while the farm is.
    std::shared_ptr<MainMenu> mainMenu;
    // The rainbow tutorial's message, made once with the game.
    std::shared_ptr<RainbowTutorialDialog> rainbowTut;
    const std::shared_ptr<GuideScreen>& guideScreen() const {
        return guideScreen_;
    }
    // None once the farm has been built.
    const std::shared_ptr<NewsLine>& newsLine() const {
        return newsLine_;
    }
    // The farm, or nullptr before the first `play`.
    static Ground* ground();

    static void reset();

  private:
    // The screens that need the game object held by its owner.
    void buildScreens();
    void buildFarm();

    std::shared_ptr<Ground> ground_;
    // Ended only with the run; see the destructor.
    std::optional<SaveData::Hold> savesStopped_;
    std::shared_ptr<scene::DisplayObject> loading_;
    std::shared_ptr<GuideScreen> guideScreen_;
    std::shared_ptr<NewsLine> newsLine_;
    // The step into the farm, cancelled when the game object goes.
    scene::DelayedCallPtr buildFarm_;

    static FarmGame* instance_;
    static scene::Juggler* juggler_;
    static bool soundOn_;
    static std::shared_ptr<YesNoDialog> dialog_;
};

}  // namespace farm
