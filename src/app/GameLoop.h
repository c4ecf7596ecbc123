#pragma once
// The one-thread loop: each frame takes input and scripted commands, delivers finished
// network answers and file writes, advances animations and frame events, paints the stage
// and the native layer, and presents; 60 frames a second by its own timer.

#include <filesystem>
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
    };

    explicit GameLoop(Setup setup) : s_(setup) {}

    // Runs until quit, window close or the frame limit; returns the exit code once every
    // queued write has landed.
    int run();

  private:
    void frame(int number, double seconds);
    void runScript(int number, bool afterPaint);
    void scriptCommand(const InputScript::Command& command);
    void screenshot(const std::filesystem::path& file);

    Setup s_;
};

}  // namespace app
