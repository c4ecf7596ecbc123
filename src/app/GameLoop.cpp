/*
 * Drives the game frame by frame until the application quits or the frame limit is reached, then
 * settles storage work and returns an exit code. Each frame takes in events, script input and
 * finished background results, then advances the stage, paints it and runs the script commands
 * that record the picture. Frames are paced here only when the clock is not fixed-step. Failed
 * screenshots and scene descriptions are counted on the way and turn the exit code into 1.
 */
#include "app/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "scene/Guarded.h"
#include "scene/SceneDescription.h"

namespace app {

namespace {

using Steady = std::chrono::steady_clock;
constexpr auto FRAME = std::chrono::duration_cast<Steady::duration>(
    std::chrono::duration<double, std::milli>(MainClock::FRAME_MS));
// A frame after a long stall (a debugger, a dragged window) advances the game by this at most.
constexpr double MAX_FRAME_SECONDS = 0.25;
// How often a sleeping game looks for input that wakes it.
constexpr auto REST = std::chrono::milliseconds(100);

}  // namespace

int GameLoop::run() {
    Steady::time_point due = Steady::now();
    Steady::time_point last = due;
    for (int number = 1;; ++number) {
        if (s_.asleep && s_.asleep()) {
            // The frame number stands still during sleep, so script frames and the frame limit do
            // not depend on how long it lasts.
            while (s_.asleep() && !s_.app.quitting())
                rest();
            if (s_.app.quitting())
                break;
            // Time asleep is not a frame to catch up on.
            due = last = Steady::now();
        }
        double seconds = MainClock::FRAME_MS / 1000;
        if (!s_.clock.isFixedStep()) {
            const Steady::time_point now = Steady::now();
            seconds =
                std::min(MAX_FRAME_SECONDS, std::chrono::duration<double>(now - last).count());
            // Moves on even when the time was capped, so the surplus is dropped: after a stall of
            // 3 s the game advances 0.25 s and never makes up the other 2.75 s.
            last = now;
        }
        scene::invokeGuarded([&] { frame(number, seconds); });
        // Decided after the frame has run, so a script's quit takes effect in its own frame, and
        // that frame can still be captured and presented.
        const bool lastFrame = s_.app.quitting() || (s_.frames && number >= *s_.frames);
        if (lastFrame && !s_.screenshot.empty())
            screenshot(s_.screenshot);
        s_.app.present();
        if (lastFrame)
            break;
        s_.clock.nextFrame();
        if (!s_.clock.isFixedStep()) {
            // Our own pacing: vsync on a 144 Hz screen would otherwise run the game faster.
            due += FRAME;
            // The schedule grows by whole frames, so small delays are made up: finishing 5 ms late
            // shortens a following sleep.
            const Steady::time_point now = Steady::now();
            if (due > now) {
                std::this_thread::sleep_until(due);
            } else if (now - due > 4 * FRAME) {
                due = now;  // far behind: start a fresh schedule instead of racing
            }
        }
    }
    if (s_.files) {
        // Queued writes finish and their results are delivered before exitCode() asks for failed
        // changes.
        s_.files->waitForWrites();
        s_.files->deliverCompleted();
    }
    return exitCode();
}

// Lost output outranks even the code of a script's quit. Failed storage changes count only in a
// headless run. Reaching the frame limit without a quit gives 0.
int GameLoop::exitCode() const {
    if (lostScreenshots_ > 0) {
        std::cerr << "farm: " << lostScreenshots_ << " screenshot(s) could not be written\n";
        return 1;
    }
    if (s_.headless && s_.files && s_.files->failedChanges() > 0) {
        std::cerr << "farm: " << s_.files->failedChanges()
                  << " change(s) to the storage folder failed\n";
        return 1;
    }
    return s_.app.quitting() ? s_.app.exitCode() : 0;
}

// Serves the sources that may wake the game, without advancing the stage, painting or running the
// script.
void GameLoop::rest() {
    scene::invokeGuarded([&] { s_.app.pollEvents(s_.clock.nowMs()); });
    if (s_.http)
        scene::invokeGuarded([&] { s_.http->poll(); });
    if (s_.files)
        scene::invokeGuarded([&] { s_.files->deliverCompleted(); });
    std::this_thread::sleep_for(REST);
}

void GameLoop::frame(int number, double seconds) {
    // Read once, so events and overlay share one time even if a script command jumps the clock in
    // between.
    const double now = s_.clock.nowMs();
    // Each step in its own guard: an error in one still leaves the frame painted.
    scene::invokeGuarded([&] { s_.app.pollEvents(now); });
    runScript(number, false);
    if (s_.http)
        scene::invokeGuarded([&] { s_.http->poll(); });
    if (s_.files)
        scene::invokeGuarded([&] { s_.files->deliverCompleted(); });
    if (s_.sound) {
        // Music decodes off this thread; a fixed-step run waits for it at one fixed frame,
        // so that a script always hears the same.
        scene::invokeGuarded([&] {
            if (number == 1 && s_.clock.isFixedStep())
                s_.sound->waitForDecoding();
            s_.sound->deliverDecoded();
        });
    }
    scene::invokeGuarded([&] { s_.stage.advanceTime(static_cast<float>(seconds)); });
    scene::invokeGuarded([&] {
        s_.app.beginFrame();
        s_.stage.render(s_.app.painter());
        s_.app.drawOverlay(now);
    });
    runScript(number, true);
}

// Runs twice per frame: before the stage advances for input, clock and quit commands, after
// painting for screenshots and scenes. A screenshot therefore shows the effect of a touch in the
// same frame, even if the touch stands on a later script line.
void GameLoop::runScript(int number, bool afterPaint) {
    if (!s_.script)
        return;
    for (const InputScript::Command* command : s_.script->at(number)) {
        using Kind = InputScript::Command::Kind;
        const bool paints = command->kind == Kind::Screenshot || command->kind == Kind::Scene;
        if (paints != afterPaint)
            continue;
        // A failing command is reported with its script line, and the frame's remaining commands
        // still run.
        try {
            scriptCommand(*command);
        } catch (const std::exception& e) {
            std::cerr << "error: script line " << command->line << ": " << e.what() << "\n";
        }
    }
}

void GameLoop::scriptCommand(const InputScript::Command& c) {
    using Kind = InputScript::Command::Kind;
    // Root units are square and 960 of them span the viewport's width.
    const float unit = static_cast<float>(s_.app.viewport().w) / 960.0f;
    // On a 1920x1080 viewport, unit is 2 and maxY is 540, so a touch at (480, 100) reaches the
    // stage as pixel (960, 200).
    const float maxY = static_cast<float>(s_.app.viewport().h) / unit;
    switch (c.kind) {
        case Kind::Touch:
            s_.stage.handlePointer({c.action, c.id, c.rootX(maxY) * unit, c.rootY(maxY) * unit});
            break;
        case Kind::Back:
            s_.app.pressKey("Escape");
            break;
        case Kind::Key:
            if (!s_.app.pressKey(c.text)) {
                std::cerr << "error: script line " << c.line << ": unknown key " << c.text << "\n";
            }
            break;
        case Kind::Text:
            s_.app.typeText(c.text);
            break;
        case Kind::Wheel:
            s_.app.wheelAt(c.rootX(maxY) * unit, c.rootY(maxY) * unit, c.delta, s_.clock.nowMs());
            break;
        case Kind::Clock:
            s_.clock.jump(c.ms);
            break;
        case Kind::Screenshot:
            screenshot(c.text);
            break;
        case Kind::Scene:
            describe(c.text);
            break;
        case Kind::Quit:
            s_.app.quit(c.code);
            break;
    }
}

// Catches its own errors so that the run goes on while the loss is still counted for the exit
// code.
void GameLoop::screenshot(const std::filesystem::path& file) {
    try {
        platform::sdl::SdlApp::writePng(s_.app.screenshot(), file);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        ++lostScreenshots_;
    }
}

void GameLoop::describe(const std::filesystem::path& file) {
    if (s_.stage.numChildren() == 0) {
        std::cerr << "error: no game on the stage to describe\n";
        ++lostScreenshots_;
        return;
    }
    scene::DisplayObject& root = *s_.stage.getChildAt(0);
    std::ofstream out(file, std::ios::binary);
    describeScene(root, &root, out);
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the test below.
    out.close();
    if (!out) {
        std::cerr << "error: cannot write the scene description " << file.string() << "\n";
        ++lostScreenshots_;
    }
}

}  // namespace app
