// With no display the program still runs: it says so once and draws offscreen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlApp.h"

namespace {

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(WindowFallback, NoDisplayWarnsOnceAndDrawsOffscreen) {
    // SDL's offscreen video driver is no display (the test run sets it; so does this, for a
    // run by hand on a desktop).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    platform::headless::keepOffscreenGpuLoaded();
    testing::internal::CaptureStderr();
    platform::sdl::SdlApp app({320, 200, false, false});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(app.offscreen());
    EXPECT_EQ(occurrences(err, "no display"), 1u) << err;
    EXPECT_EQ(app.viewport().w, 320);
    EXPECT_EQ(app.viewport().h, 200);
    EXPECT_DOUBLE_EQ(app.aspectRatio(), 1.6);

    app.beginFrame();
    app.overlay().setFill({10, 20, 30, 255});
    app.drawOverlay(0);
    const platform::Bitmap shot = app.screenshot();
    ASSERT_EQ(shot.width, 320);
    EXPECT_EQ(shot.pixel(100, 100)[2], 30);
}

TEST(WindowFallback, HeadlessAsksForNothingAndSaysNothing) {
    platform::headless::keepOffscreenGpuLoaded();
    testing::internal::CaptureStderr();
    platform::sdl::SdlApp app({320, 200, false, true});
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("no display"), std::string::npos);
    EXPECT_TRUE(app.offscreen());
}

}  // namespace
