#pragma once
// The native entry object: parses the command line, opens the window (or the headless
// frame), installs the device services, starts the stage with the game's root object and
// runs the one-thread loop.

#include "platform/Application.h"
#include "scene/Stage.h"

namespace app {

class Main {
  public:
    // The single Main while the program runs.
    static Main* instance;
    // Full width over full height of the viewport in pixels; 1.5 until measured.
    static double aspectRatio;

    // Keys go to the game; a back key the game does not take ends the program.
    void onKeyPress(platform::KeyPress& press);
    // Lifecycle: focus lost or minimised, and back again.
    void OnDeactive();
    void OnActive();

    // The program's whole life; returns its exit code.
    static int run(int argc, char** argv);

    scene::Stage& stage() { return *stage_; }

  private:
    // The game's root object, built once the stage and the services are up.
    scene::DisplayObjectPtr createRoot();

    scene::StagePtr stage_;
};

}  // namespace app
