// The native layer drawn over the viewport: the fill, the centred picture at its own pixel
// size (shrunk only when it would not fit), and clearing.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlOverlay.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Every pixel gets alpha 255, so a picture made here hides the fill wherever it is drawn.
platform::Bitmap solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    platform::Bitmap pixels(w, h);
    for (int i = 0; i < w * h; ++i) {
        pixels.rgba[i * 4] = r, pixels.rgba[i * 4 + 1] = g, pixels.rgba[i * 4 + 2] = b;
        pixels.rgba[i * 4 + 3] = 255;
    }
    return pixels;
}

bool isRed(const platform::Bitmap& b, int x, int y) {
    const auto* p = b.pixel(x, y);
    return p[0] > 250 && p[1] < 5 && p[2] < 5;
}

class OverlayPixels : public testing::Test {
  protected:
    // Clears to opaque black first, so a pixel the overlay leaves alone reads 0 in every colour;
    // the clear test depends on that.
    platform::Bitmap draw() {
        auto& painter = window_->painter();
        painter.beginFrame();
        painter.clear({0, 0, 0, 255});
        overlay_.draw(painter, 0);
        return painter.readPixels();
    }

    std::unique_ptr<platform::sdl::SdlWindow> window_ = platform::headless::openHeadlessWindow(
        64, 48, platform::headless::HeadlessRenderer::Software);
    platform::sdl::SdlTextInput textInput_;
    // Built from textInput_, so it has to stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    platform::sdl::SdlOverlay overlay_{textInput_};
};

TEST_F(OverlayPixels, FillAndCentredPictureAtItsOwnSize) {
    EXPECT_TRUE(overlay_.empty());
    overlay_.setFill({0, 0, 200, 255});
    overlay_.setCenteredImage(solid(10, 6, 255, 0, 0));
    const platform::Bitmap out = draw();
    EXPECT_EQ(out.pixel(1, 1)[2], 200) << "the fill covers the viewport";
    // The 10x6 picture starts at x = (64 - 10) / 2 = 27 and y = (48 - 6) / 2 = 21, so it ends at
    // column 36 and row 26. The negative checks below probe one pixel outside those edges.
    EXPECT_TRUE(isRed(out, 27, 21)) << "top-left pixel of the picture";
    EXPECT_TRUE(isRed(out, 36, 26)) << "bottom-right pixel of the picture";
    EXPECT_FALSE(isRed(out, 26, 21));
    EXPECT_FALSE(isRed(out, 37, 26));
    EXPECT_FALSE(isRed(out, 30, 27));
}

TEST_F(OverlayPixels, PictureLargerThanTheViewportIsShrunkToFit) {
    overlay_.setCenteredImage(solid(128, 48, 255, 0, 0));  // twice as wide as the viewport
    const platform::Bitmap out = draw();
    // Width decides the scale: 64 / 128 = 0.5 gives 64x24, centred at y = (48 - 24) / 2 = 12. Rows
    // 12 to 35 are red, rows 11 and 36 are not.
    EXPECT_TRUE(isRed(out, 0, 12));
    EXPECT_TRUE(isRed(out, 63, 35));
    EXPECT_FALSE(isRed(out, 32, 11));
    EXPECT_FALSE(isRed(out, 32, 36));
}

TEST_F(OverlayPixels, ClearRemovesEverythingIncludingTheTextField) {
    overlay_.setFill({0, 0, 200, 255});
    overlay_.setCenteredImage(solid(4, 4, 255, 0, 0));
    textInput_.show({0, 0, 100, 40}, u"name");
    EXPECT_FALSE(overlay_.empty());
    overlay_.clear();
    EXPECT_TRUE(overlay_.empty());
    EXPECT_FALSE(textInput_.visible());
    const platform::Bitmap out = draw();
    // The centre lay under both layers: a surviving fill would give blue 200 here, a surviving 4x4
    // picture would give red.
    EXPECT_EQ(out.pixel(32, 24)[2], 0);
    EXPECT_FALSE(isRed(out, 32, 24));
}

}  // namespace
