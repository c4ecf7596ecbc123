// The headless game loop: exact frame time, scripted input, screenshots, quitting.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "app/GameLoop.h"
#include "app/InputScript.h"
#include "app/MainClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/TempFolder.h"
#include "platform/sdl/PosixFiles.h"
#include "platform/sdl/SdlApp.h"
#include "scene/Quad.h"
#include "scene/Stage.h"
#include "scene/TouchEvent.h"

using app::GameLoop;
using app::InputScript;
using app::MainClock;

namespace {

// Drives the game loop without a visible window and checks what it did from the outside. A rig
// owns the app, stage, clock, files and script; a test sets its switches and listeners first, then
// calls run(), which builds a loop over those parts and returns the exit code. Listeners on the
// board and the app's handlers record frame times and keys while the loop turns, and the test
// compares these records, the written files or stderr afterwards. Time comes from a fixed-step
// clock starting at START_MS, so frame times can be compared with computed values.
constexpr double START_MS = 1700000000000.0;

// A 16:9 headless frame of 192 x 108 pixels: one root unit is 0.2 pixels.
struct Rig {
    // The members below are already built when this body runs, so the app can be asked for its
    // viewport to size the stage. The listener and both handlers capture `this`, so a Rig must
    // stay where it was constructed: a copy or move would leave them pointing at the old object.
    Rig() {
        platform::headless::keepOffscreenGpuLoaded();
        const platform::RectI v = app.viewport();
        stage = scene::Stage::create(static_cast<float>(v.w), static_cast<float>(v.h));
        // Something on stage to hear enter-frame and touches.
        board = scene::Quad::create(960, 640, 0x336699);
        // 960 x 640 covers the whole stage, so a touch or a probed pixel anywhere falls on the
        // board.
        stage->addChild(board);
        board->addEventListener(scene::Event::ENTER_FRAME,
                                [this](scene::Event&) { frameTimes.push_back(clock.nowMs()); });
        platform::sdl::SdlApp::Handlers handlers;
        handlers.pointer = [this](const platform::PointerEvent& e) { stage->handlePointer(e); };
        handlers.key = [this](platform::KeyPress& press) {
            keys.push_back(press.name);
            if (preventBack)
                press.preventDefault();
        };
        app.setHandlers(std::move(handlers));
    }

    // Each call makes a new GameLoop over the same stage, clock and files, so a second run in one
    // test continues from the state the first one left. The script is stored in a member because
    // the setup takes its address. `frames` is the upper limit, and `last` names the screenshot
    // taken at the end, if there is one.
    int run(int frames, const std::string& scriptText = {}, std::filesystem::path last = {}) {
        script = InputScript::parse(scriptText, "test.script");
        GameLoop::Setup setup{app,     *stage,  clock,  &files,
                              nullptr, &script, frames, std::move(last)};
        setup.headless = headless;
        setup.asleep = asleep;
        GameLoop loop(setup);
        return loop.run();
    }

    // Declaration order matters from here on: `files` is built from `folder.path()`, so the folder
    // has to come first, and since destruction goes backwards the board and stage are released
    // before the app they were shown in.
    platform::sdl::SdlApp app{{192, 108, false, true}};
    platform::headless::TempFolder folder;
    platform::sdl::PosixFiles files{folder.path()};
    MainClock clock = MainClock::fixedStep(START_MS);
    InputScript script;
    scene::StagePtr stage;
    scene::DisplayObjectPtr board;
    std::vector<double> frameTimes;
    std::vector<std::string> keys;
    bool preventBack = false;
    bool headless = true;
    // Left empty unless a test sets it, and handed to the loop by run(), so it must be assigned
    // before that call.
    std::function<bool()> asleep;
};

class LoopRig : public testing::Test, protected Rig {};

TEST_F(LoopRig, QuitRightAfterAQueuedWriteLeavesTheWriteDone) {
    // 4 << 20 is 4 MiB, enough that the write has real work left when quit is called straight
    // after it in the same callback.
    const std::string save(4 << 20, 's');
    std::string delivered = "not delivered";
    // The juggler moves 1/60 s a frame, so a delay of 1.5 frames (0.025 s) falls between frame one
    // (0.0167 s) and frame two (0.0333 s). It fires in frame two, with no rounding doubt about
    // which frame it belongs to.
    stage->juggler().delayedCall(
        [&] {
            files.writeAsync("save.dat", save,
                             [&](const std::string& error) { delivered = error; });
            app.quit(4);
        },
        1.5f / 60);
    // The 1000 frames are only a ceiling that keeps a broken quit from running forever; getting 4
    // back shows that the quit ended the loop.
    EXPECT_EQ(run(1000), 4);
    EXPECT_LE(frameTimes.size(), 3u) << "the loop ends in the frame that quit";
    EXPECT_EQ(files.read("save.dat"), save);
    EXPECT_EQ(delivered, "") << "the write's completion reaches the game before exit";
}

TEST_F(LoopRig, AsleepTheLoopNeitherAdvancesNorPaintsButDeliversWrites) {
    int paints = 0;
    board->addEventListener(scene::Event::ENTER_FRAME, [&](scene::Event&) { ++paints; });
    std::string delivered = "not delivered";
    // Queued before the loop starts, so its completion can reach the callback only while the loop
    // is asleep.
    files.writeAsync("save.dat", "s", [&](const std::string& error) { delivered = error; });
    int looks = 0;
    // The answer is always true, so no frame may run at all. The first look never quits, which
    // makes the loop go round at least once while sleeping.
    asleep = [&] {
        // Quits once the write has come back through the sleeping loop.
        if (++looks > 1 && delivered.empty())
            app.quit(5);
        return true;
    };
    EXPECT_EQ(run(1000), 5);
    EXPECT_EQ(paints, 0);
    // Game time must stand still too, or delayed calls would fire in a burst on waking.
    EXPECT_EQ(stage->juggler().elapsedTime(), 0);
    EXPECT_EQ(delivered, "");
}

TEST_F(LoopRig, WakingResumesTheFramesWhereTheyStopped) {
    int looks = 0;
    // The size test comes first, so looks are counted only once three frames have run. Looks one
    // to three answer true and the fourth answers false; the next frame makes the size four, and
    // from then on the count stays put.
    asleep = [&] { return frameTimes.size() == 3 && ++looks < 4; };
    EXPECT_EQ(run(6), 0);
    EXPECT_EQ(looks, 4) << "asked on falling asleep, twice resting, then awake";
    ASSERT_EQ(frameTimes.size(), 6u);
    // Frame four must come exactly one step after frame three: if sleeping moved the clock, the
    // times from index 3 on would be too late.
    for (std::size_t i = 0; i < frameTimes.size(); ++i)
        EXPECT_DOUBLE_EQ(frameTimes[i], START_MS + i * MainClock::FRAME_MS) << i;
}

TEST_F(LoopRig, HeadlessFramesMoveGameAndDeviceTimeByExactlyOneSixtieth) {
    // Script frames count from 1 while the vector counts from 0, so the jump at frame 31 first
    // shows at index 30. That entry is the start plus 30 steps (500 ms) plus 5000.
    EXPECT_EQ(run(90, "at 31 clock +5000\n"), 0);
    ASSERT_EQ(frameTimes.size(), 90u);
    for (std::size_t i = 0; i < frameTimes.size(); ++i) {
        const double jumped = i >= 30 ? 5000 : 0;
        EXPECT_DOUBLE_EQ(frameTimes[i], START_MS + i * MainClock::FRAME_MS + jumped) << i;
    }
    // 90 frames of 1/60 s make 1.5 s: the clock jump moves the device time but not the juggler.
    EXPECT_NEAR(stage->juggler().elapsedTime(), 1.5, 1e-4);
}

TEST_F(LoopRig, ScriptedTouchesArriveInRootUnits) {
    std::vector<scene::Touch> seen;
    // A finger that stays down can be reported as stationary in between; skipping that phase
    // leaves one entry for each scripted line.
    board->addEventListener<scene::TouchEvent>(scene::Event::TOUCH, [&](scene::TouchEvent& e) {
        for (const scene::Touch& t : e.touches()) {
            if (t.id == 9 && t.phase != scene::TouchPhase::Stationary)
                seen.push_back(t);
        }
    });
    run(6,
        "at 2 touch began 9 480 270\n"
        "at 3 touch moved 9 240 135\n"
        "at 4 touch ended 9 240 135\n");
    // Later lines index `seen` directly, so a wrong count has to stop the test here.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, scene::TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, scene::TouchPhase::Moved);
    EXPECT_EQ(seen[2].phase, scene::TouchPhase::Ended);
    // Root units are square (960 x 540 here); the stage's are 960 x 640.
    EXPECT_NEAR(seen[0].globalX, 480, 0.01);
    // Y is stretched from 540 root units to 640 stage units: 270 * 640 / 540 = 320, and 135
    // becomes 160. X has 960 units in both and is unchanged.
    EXPECT_NEAR(seen[0].globalY, 320, 0.01);
    EXPECT_NEAR(seen[2].globalX, 240, 0.01);
    EXPECT_NEAR(seen[2].globalY, 160, 0.01);
}

// The script's `back` arrives as the key Escape at frame 3. Not prevented, it ends the run in that
// frame, so three frames are recorded; prevented, all ten run. The exit code is 0 either way.
TEST(LoopKeys, BackKeyEndsTheRunUnlessTheGamePreventsIt) {
    struct Case {
        bool prevent;
        int expectedFrames;
    };
    for (const Case c : {Case{false, 3}, Case{true, 10}}) {
        // A new rig for each case, because the recorded frames and keys pile up over the life of a
        // rig.
        Rig rig;
        rig.preventBack = c.prevent;
        EXPECT_EQ(rig.run(10, "at 3 back\nat 4 key Return\n"), 0);
        EXPECT_EQ(static_cast<int>(rig.frameTimes.size()), c.expectedFrames) << c.prevent;
        ASSERT_FALSE(rig.keys.empty());
        EXPECT_EQ(rig.keys.front(), "Escape");
    }
}

TEST_F(LoopRig, TypedTextReachesTheOpenTextField) {
    std::u16string changed;
    // The last number of the field's description is the length limit that the text below runs
    // into.
    app.textInput().show({100, 100, 400, 60, 20, {0, 0, 0, 255}, 6}, u"",
                         [&](const std::u16string& t) { changed = t; });
    // "Sara" loses its last letter to Backspace, leaving three. Four more letters follow but only
    // three fit under the limit of six, so the final one is dropped.
    run(5,
        "at 2 text \"Sara\"\n"
        "at 3 key Backspace\n"
        "at 4 text \"\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7\"\n");  // Persian letters, cut at six
    EXPECT_EQ(app.textInput().text(), u"Sar\u0633\u0627\u0631");
    // The callback must have reported the text after the cut, not the text as typed.
    EXPECT_EQ(changed, app.textInput().text());
}

// Reads a PNG back as RGBA.
platform::Bitmap loadPng(const std::filesystem::path& file) {
    // A file that can't be loaded gives an empty bitmap, so callers assert the width before they
    // touch a pixel.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded)
        return {};
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what the channel
    // indexes in the tests count on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    platform::Bitmap b(rgba->w, rgba->h);
    // Copied row by row because the surface's pitch may be longer than width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(b.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return b;
}

TEST_F(LoopRig, ScreenshotsShowTheStageAndTheNativeLayerAbove) {
    const auto middle = folder.path() / "middle.png";
    const auto last = folder.path() / "last.png";
    app.overlay().setCenteredImage(platform::Bitmap(20, 10));  // transparent: stage shows
    run(4, "at 2 screenshot " + middle.string() + "\n", last);
    const platform::Bitmap first = loadPng(middle);
    ASSERT_EQ(first.width, 192);
    ASSERT_EQ(first.height, 108);
    // The centre shows the board's 0x336699. Red and blue differ, so swapped channels would be
    // noticed.
    EXPECT_EQ(first.pixel(96, 54)[0], 0x33);
    EXPECT_EQ(first.pixel(96, 54)[2], 0x99);

    app.overlay().setFill({0, 200, 0, 255});
    // The same rig runs again and writes over `last`. The board is still on stage, so green in the
    // corner proves that the overlay was drawn on top of it.
    run(1, {}, last);
    const platform::Bitmap covered = loadPng(last);
    ASSERT_EQ(covered.width, 192);
    EXPECT_EQ(covered.pixel(5, 5)[1], 200) << "the native layer is in the screenshot";
}

TEST(LoopFailures, AScreenshotThatCannotBeWrittenFailsTheRunWithTheReason) {
    platform::headless::TempFolder place;
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // The failures come at different points: the first two have no file to write to, while
    // /dev/full can be opened and refuses only the data, so a write error that went unchecked
    // would show up there.
    const Case cases[] = {
        {place.path() / "missing" / "shot.png", "No such file or directory"},
        {place.path(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        // The same failure is tried through both routes to a screenshot, a script command in
        // mid-run and the one taken at the end.
        for (const bool scripted : {false, true}) {
            SCOPED_TRACE(c.file.string() + (scripted ? " from the script" : " at the end"));
            Rig rig;
            // Capturing starts after the rig is built, which keeps its start-up output out of the
            // text. GoogleTest allows one stderr capture at a time, so each must be collected
            // before the next round begins.
            testing::internal::CaptureStderr();
            const int code = scripted ? rig.run(3, "at 2 screenshot " + c.file.string() + "\n")
                                      : rig.run(3, {}, c.file);
            const std::string reported = testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 1);
            EXPECT_NE(reported.find(c.file.string()), std::string::npos) << reported;
            EXPECT_NE(reported.find(c.reason), std::string::npos) << reported;
        }
    }
}

TEST(LoopFailures, AHeadlessRunThatLostAWriteFails) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "on a desktop");
        Rig rig;
        rig.headless = headless;
        // Throwing from this hook makes the write fail as it would on a full disk, without needing
        // one.
        rig.files.setBeforeRename(
            [](const std::string&) { throw std::system_error(ENOSPC, std::generic_category()); });
        rig.stage->juggler().delayedCall([&] { rig.files.writeAsync("data/sound", "true"); },
                                         1.5f / 60);
        testing::internal::CaptureStderr();
        // The write is queued in frame two and the script quits with 3 in frame four. A headless
        // run replaces that code with 1 because a write was lost; a desktop run keeps 3. Both
        // report the error on stderr.
        const int code = rig.run(5, "at 4 quit 3\n");
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, headless ? 1 : 3);
        EXPECT_NE(reported.find(std::strerror(ENOSPC)), std::string::npos) << reported;
    }
}

}  // namespace
