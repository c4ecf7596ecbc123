#pragma once
// The one-thread loop: each frame takes input and scripted commands, delivers finished
// network answers and file writes, advances animations and frame events, paints the stage
// and the native layer, and presents; 60 frames a second by its own timer.

#include <filesystem>
#include <functional>
#include <optional>

#include "app/InputScript.h"
#include "app/MainClock.h"
#include "platform/Services.h"
#include "platform/sdl/SdlApp.h"
#include "scene/Stage.h"

namespace app {

class GameLoop {
  public:
    struct Setup {
        platform::sdl::SdlApp& app;
        scene::Stage& stage;
        MainClock& clock;
        platform::Files* files = nullptr;
        platform::HttpClient* http = nullptr;
        const InputScript* script = nullptr;
        std::optional<int> frames;         // stop after this many
        std::filesystem::path screenshot;  // the last frame, when not empty
        platform::SoundManager* sound = nullptr;
        // A headless run that lost a change to the storage folder fails (exit code 1).
        bool headless = false;
        // True while the window is hidden or the game deactivated: the loop then only takes
        // input, answers and finished writes, and sleeps instead of painting.
        std::function<bool()> asleep;
    };

    explicit GameLoop(Setup setup) : s_(setup) {}

    // Runs until quit, window close or the frame limit; returns the exit code once every
    // queued write has landed: 1 when a screenshot could not be written, or a headless run
    // lost a change to the storage folder (each reason on stderr); a scene description that
    // could not be written counts as a lost screenshot.
    int run();

  private:
    void frame(int number, double seconds);
    void rest();
    void runScript(int number, bool afterPaint);
    void scriptCommand(const InputScript::Command& command);
    void screenshot(const std::filesystem::path& file);
    // The root game object's visible tree, in root units (scene::describeScene).
    void describe(const std::filesystem::path& file);
    int exitCode() const;

    Setup s_;
    int lostScreenshots_ = 0;
};

}  // namespace app
