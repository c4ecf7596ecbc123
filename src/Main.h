#pragma once
// The native entry object: parses the command line, opens the window (or the headless
// frame), installs the device services, starts the stage with the game's root object and
// runs the one-thread loop.

#include <functional>

#include "platform/Application.h"
#include "scene/Stage.h"

class Main {
  public:
    // The single Main while the program runs.
    static Main* instance;
    // Full width over full height of the viewport in pixels; 1.5 until measured.
    static double aspectRatio;

    // The game's key handler; a back key it does not prevent ends the program.
    std::function<void(platform::KeyPress&)> onKeyPress;
    // Lifecycle: focus lost or minimised, and back again.
    std::function<void()> OnDeactive;
    std::function<void()> OnActive;

    // The program's whole life; returns its exit code.
    static int run(int argc, char** argv);

    scene::Stage& stage() { return *stage_; }

  private:
    // The root object of the stage.
    static scene::DisplayObjectPtr createRoot();

    scene::StagePtr stage_;
};
