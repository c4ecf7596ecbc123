// A small scene painted offscreen, read back at chosen pixels, on the GL renderer and on the
// software one (where masks are applied on the CPU).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"
#include "scene/Texture.h"

using platform::headless::HeadlessRenderer;

namespace {

// Paints a grid of small cells, one drawing feature in each, and compares chosen pixels with
// colours worked out by hand. The bitmap helpers feed the images and masks of the scene, the
// fixture puts that scene on a coloured stage in a headless window, and paint() renders a frame
// and reads it back. The tests run once for each renderer with the same expected values. A second
// test compares the scene's own output before and after flattening instead of using fixed colours.
platform::Bitmap filled(int w, int h, std::uint32_t rgb, std::uint8_t alpha = 255) {
    platform::Bitmap b(w, h);
    for (int i = 0; i < w * h; ++i) {
        b.rgba[i * 4 + 0] = (rgb >> 16) & 0xFF;
        b.rgba[i * 4 + 1] = (rgb >> 8) & 0xFF;
        b.rgba[i * 4 + 2] = rgb & 0xFF;
        b.rgba[i * 4 + 3] = alpha;
    }
    return b;
}

// The left half in `left`, the right half in `right`.
platform::Bitmap halves(std::uint32_t left, std::uint8_t leftAlpha, std::uint32_t right,
                        std::uint8_t rightAlpha) {
    // Starts as 8 x 8 pixels of the left colour; columns 4 to 7 are then overwritten from a 4-wide
    // bitmap of the right one, four bytes (one pixel) at a time.
    platform::Bitmap b = filled(8, 8, left, leftAlpha);
    const platform::Bitmap r = filled(4, 8, right, rightAlpha);
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x)
            std::copy_n(r.pixel(x - 4, y), 4, b.pixel(x, y));
    }
    return b;
}

// Stretches any bitmap to a 160-unit cell: an 8-pixel one is scaled by 20, so the seam of a halved
// bitmap lies at 80 units, or 8 screen pixels. Smoothing is off because blending across that seam
// would change the colours near it.
scene::ImagePtr image(const platform::Bitmap& pixels, float x, float y) {
    auto img = scene::Image::create(scene::Texture::fromBitmap(pixels));
    img->setSmoothing(false);
    img->setWidth(160);
    img->setHeight(160);
    img->setPosition(x, y);
    return img;
}

struct Rgb {
    int r, g, b;
};

// 96 x 64 pixels: one pixel is ten stage units, each 160-unit cell 16 pixels.
scene::SpritePtr sceneCells() {
    // Cells don't overlap, so each one blends with the stage colour alone. A new cell needs a free
    // place, or the expected values of its neighbour change.
    auto root = scene::Sprite::create();

    auto red = scene::Quad::create(160, 160, 0xFF0000);
    root->addChild(red);

    auto mirrored = image(halves(0xFF0000, 255, 0x0000FF, 255), 320, 0);
    // Only the sign changes, as setWidth has already put the stretch into the scale. The image is
    // turned over about its left edge, so it reaches back from 320.
    mirrored->setScaleX(-mirrored->scaleX());  // now spans 160..320
    root->addChild(mirrored);

    auto tinted = image(filled(4, 4, 0xFFFFFF), 320, 0);
    tinted->setColor(0x00FF00);
    root->addChild(tinted);

    // Half blue over the stage's (200, 100, 50) gives (100, 50, 152).
    auto half = scene::Quad::create(160, 160, 0x0000FF);
    half->setPosition(480, 0);
    half->setAlpha(0.5f);
    root->addChild(half);

    auto multiply = scene::Quad::create(160, 160, 0x80FF00);
    multiply->setPosition(640, 0);
    // Multiply scales each channel of the background: 200 * 128/255 is about 100, 100 * 255/255
    // stays 100, and 50 * 0 is 0.
    multiply->setBlendMode(scene::BlendMode::Multiply);
    root->addChild(multiply);

    auto masked = scene::Sprite::create();
    masked->setPosition(800, 0);
    masked->addChild(scene::Quad::create(160, 160, 0xFFFFFF));
    // Only the mask's alpha counts, so its black pixels don't darken the content. The mask lies in
    // the sprite's own space: 0, 0 is the sprite's corner at 800, 0.
    masked->setMask(image(halves(0, 255, 0, 0), 0, 0));  // shows the left half only
    root->addChild(masked);

    auto clipped = scene::Sprite::create();
    clipped->setPosition(0, 160);
    // The rectangle is in the sprite's own space as well. With the sprite at 0, 160 it leaves x
    // 40..120 and y 200..280 visible, which is pixels 4..12 by 20..28.
    clipped->setClipRect(scene::Rect{40, 40, 80, 80});
    clipped->addChild(scene::Quad::create(160, 160, 0xFFFFFF));
    root->addChild(clipped);

    // Soft white content under a mask, opaque on the left and half clear on the right; the
    // second one is faded as a whole instead.
    auto softContent = scene::Sprite::create();
    softContent->setPosition(160, 160);
    auto soft = scene::Quad::create(160, 160, 0xFFFFFF);
    soft->setAlpha(0.5f);
    softContent->addChild(soft);
    // The mask's alpha multiplies that of the content: 0.5 * 128/255 is about a quarter, so red
    // goes from 200 to 200 + 55 * 0.25, about 214.
    softContent->setMask(image(halves(0, 255, 0, 128), 0, 0));
    root->addChild(softContent);

    auto faded = scene::Sprite::create();
    faded->setPosition(320, 160);
    // The fade must be applied once, on top of the mask. The results then equal those of the soft
    // content beside it; a fade applied twice would leave only a quarter white under the opaque
    // half.
    faded->setAlpha(0.5f);
    faded->addChild(scene::Quad::create(160, 160, 0xFFFFFF));
    faded->setMask(image(halves(0, 255, 0, 128), 0, 0));
    root->addChild(faded);
    return root;
}

// Begins a new frame on each call, so nothing from an earlier paint shows through when a test
// paints several times.
platform::Bitmap paint(platform::sdl::SdlWindow& window, scene::Stage& stage) {
    auto& painter = window.painter();
    painter.beginFrame();
    stage.render(painter);
    return painter.readPixels();
}

class ScenePixels : public testing::TestWithParam<HeadlessRenderer> {
  protected:
    // The stage and the scene are members and exist before this runs; only the window has to wait
    // for the renderer named by the parameter.
    void SetUp() override {
        platform::headless::keepOffscreenGpuLoaded();
        window = platform::headless::openHeadlessWindow(96, 64, GetParam());
        // 0xC86432 is (200, 100, 50), the background on which all the blended expectations are
        // based.
        stage->setColor(0xC86432);
        stage->addChild(root);
    }
    // Declared first so that it is destroyed last, after the scene that was painted in it.
    std::unique_ptr<platform::sdl::SdlWindow> window;
    scene::StagePtr stage = scene::Stage::create(96, 64);
    scene::SpritePtr root = sceneCells();
};

TEST_P(ScenePixels, PositionMirrorTintAlphaMultiplyMaskAndClip) {
    const platform::Bitmap out = paint(*window, *stage);
    ASSERT_EQ(out.width, 96);
    ASSERT_EQ(out.height, 64);

    struct Probe {
        int x, y;
        Rgb expected;
        const char* what;
    };
    // Multiply a probe by ten to find its place in the scene: (30, 8) is 300, 80, in the right
    // half of the mirrored cell. The points keep away from edges and seams, where renderers may
    // differ.
    const Probe probes[] = {
        {8, 8, {255, 0, 0}, "quad in place"},
        {8, 40, {200, 100, 50}, "stage colour around it"},
        {18, 8, {0, 0, 255}, "mirrored: the right half shows on the left"},
        {30, 8, {255, 0, 0}, "mirrored: the left half shows on the right"},
        {40, 8, {0, 255, 0}, "white tinted green"},
        {56, 8, {100, 50, 152}, "blue at half alpha"},
        {72, 8, {100, 100, 0}, "multiplied"},
        {84, 8, {255, 255, 255}, "under the mask's opaque half"},
        {92, 8, {200, 100, 50}, "under the mask's clear half"},
        {8, 24, {255, 255, 255}, "inside the clip"},
        {2, 18, {200, 100, 50}, "outside the clip"},
        {20, 24, {228, 178, 153}, "soft content, opaque mask: half white"},
        {28, 24, {214, 139, 102}, "soft content, half mask: a quarter white"},
        {36, 24, {228, 178, 153}, "faded masked sprite, opaque mask: half white"},
        {44, 24, {214, 139, 102}, "faded masked sprite, half mask: a quarter white"},
    };
    for (const Probe& p : probes) {
        const std::uint8_t* px = out.pixel(p.x, p.y);
        // A tolerance of 3 absorbs the rounding of 8-bit blending, which differs between the
        // renderers.
        EXPECT_NEAR(px[0], p.expected.r, 3) << p.what;
        EXPECT_NEAR(px[1], p.expected.g, 3) << p.what;
        EXPECT_NEAR(px[2], p.expected.b, 3) << p.what;
    }
}

// Flattening replays recorded runs, and the masked sprites inside draw themselves when the
// recording plays: no pixel may change, faded as a whole or not.
TEST_P(ScenePixels, FlattenedSceneDrawsTheSameColours) {
    for (const float alpha : {1.0f, 0.6f}) {
        root->setAlpha(alpha);
        // The first round leaves the root flattened, so the second has to undo that before it
        // takes its plain reference.
        root->unflatten();
        const platform::Bitmap plain = paint(*window, *stage);
        root->flatten();
        // The first paint after flatten() makes the recording and the next one replays it, so this
        // result is thrown away and the cache is checked before the paint that counts.
        paint(*window, *stage);
        ASSERT_TRUE(root->hasValidCache());
        const platform::Bitmap flat = paint(*window, *stage);
        // The worst difference over all channels of all pixels is kept, so one wrong pixel can't
        // be averaged away.
        int worst = 0;
        for (std::size_t i = 0; i < plain.rgba.size(); ++i)
            worst = std::max(worst, std::abs(plain.rgba[i] - flat.rgba[i]));
        EXPECT_LE(worst, 2) << "largest channel difference at alpha " << alpha;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScenePixels,
                         testing::Values(HeadlessRenderer::Gpu, HeadlessRenderer::Software),
                         [](const auto& info) {
                             // Puts the renderer's name in the test's name, where GoogleTest would
                             // otherwise show an index.
                             return info.param == HeadlessRenderer::Gpu ? "Gpu" : "Software";
                         });

}  // namespace
