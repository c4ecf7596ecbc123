#pragma once
// The root game object: owns every screen, holds the few globals the whole game reads (the
// visible height, the sound switch, the tutorial stage, the device identifier) and hosts the
// one yes/no box.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "farm/Platform.h"
#include "farm/hud/YesNoDialog.h"
#include "platform/Application.h"
#include "scene/Juggler.h"
#include "scene/Sprite.h"

namespace farm {

class Ground;

class FarmGame : public scene::Sprite {
  public:
#ifdef FARM_WIN_TEST
    static constexpr int platform = Platform::WIN_TEST;
#else
    static constexpr int platform = Platform::BAZAAR;
#endif
    static constexpr std::u16string_view EXIT_QUESTION = u"?kÄ¼{Â¶ ZnIi ÁpIM pH";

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
    // The farm, or nullptr before the first `play`.
    static Ground* ground();

    static void reset();

  private:
    void buildFarm();

    std::shared_ptr<Ground> ground_;
    std::shared_ptr<scene::DisplayObject> loading_;
    // Pending steps into the farm, cancelled when the game object goes.
    scene::DelayedCallPtr enterFarm_;
    scene::DelayedCallPtr buildFarm_;

    static FarmGame* instance_;
    static scene::Juggler* juggler_;
    static bool soundOn_;
    static std::shared_ptr<YesNoDialog> dialog_;
};

}  // namespace farm
