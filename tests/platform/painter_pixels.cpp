// The SDL painter's pixels on the offscreen GL renderer and on the software renderer.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/headless/CountingPainter.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"

using platform::BlendMode;
using platform::Color;
using platform::Vertex;
using platform::headless::HeadlessRenderer;

namespace {

// Two triangles that share the diagonal from corner 0 to corner 2. They fit the corner order of
// quad(), clockwise from the top left.
constexpr std::array<int, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};

// A rectangle with texture coordinates (u0..u1) across; mirrored when u0 > u1.
std::array<Vertex, 4> quad(float x0, float y0, float x1, float y1, Color c, float u0 = 0,
                           float u1 = 1) {
    return {{{x0, y0, c.r, c.g, c.b, c.a, u0, 0},
             {x1, y0, c.r, c.g, c.b, c.a, u1, 0},
             {x1, y1, c.r, c.g, c.b, c.a, u1, 1},
             {x0, y1, c.r, c.g, c.b, c.a, u0, 1}}};
}

platform::Bitmap filled(int w, int h, Color c) {
    platform::Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* p = b.pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return b;
}

// Left half red, right half blue.
platform::Bitmap halves() {
    platform::Bitmap b = filled(8, 8, {255, 0, 0, 255});
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) {
            auto* p = b.pixel(x, y);
            // Green is already 0 and alpha 255, so only red and blue need to change.
            p[0] = 0, p[2] = 255;
        }
    }
    return b;
}

// Channels are widened to int, so that differences between them cannot wrap as bytes would.
struct Rgba {
    int r, g, b, a;
};

Rgba at(const platform::Bitmap& b, int x, int y) {
    const auto* p = b.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void expectNear(Rgba got, Rgba want, const char* what) {
    // Renderers round blends differently: 100 * 127 / 255 is 49.8, which may be stored as 49 or
    // 50.
    constexpr int TOLERANCE = 3;
    EXPECT_NEAR(got.r, want.r, TOLERANCE) << what;
    EXPECT_NEAR(got.g, want.g, TOLERANCE) << what;
    EXPECT_NEAR(got.b, want.b, TOLERANCE) << what;
    EXPECT_NEAR(got.a, want.a, TOLERANCE) << what;
}

// Each TEST_P runs once per renderer, on a fresh 64x48 window cleared to opaque black.
class PainterPixels : public testing::TestWithParam<HeadlessRenderer> {
  protected:
    void SetUp() override {
        platform::headless::keepOffscreenGpuLoaded();
        window_ = platform::headless::openHeadlessWindow(64, 48, GetParam());
        painter().clear({0, 0, 0, 255});
    }
    platform::sdl::SdlPainter& painter() { return window_->painter(); }
    // Asks the renderer that was really opened rather than trusting the test parameter.
    bool onGpu() const { return std::string(window_->painter().rendererName()) != "software"; }

    void draw(const platform::GpuTexture* texture, const std::array<Vertex, 4>& v,
              BlendMode blend = BlendMode::Normal) {
        painter().drawTriangles(texture, v, QUAD_INDICES, blend);
    }

    // Opened in SetUp because it depends on the parameter. Textures and targets are locals of the
    // test bodies, so they are released before the window is.
    std::unique_ptr<platform::sdl::SdlWindow> window_;
};

// Draws one 16 pixel tile per feature over a common background, then reads the frame once. Samples
// are taken well inside each area, away from edges where filtering could mix neighbours.
TEST_P(PainterPixels, PlacesMirrorsTintsAndBlends) {
    auto& p = painter();
    auto split = p.createTexture(halves(), false);
    auto white = p.createTexture(filled(4, 4, {255, 255, 255, 255}), false);
    auto tinted = p.createTexture(filled(4, 4, {128, 255, 0, 255}), false);

    draw(nullptr, quad(0, 0, 64, 48, {200, 100, 50, 255}));  // background
    draw(split.get(), quad(0, 0, 16, 16, {255, 255, 255, 255}));
    draw(split.get(), quad(16, 0, 32, 16, {255, 255, 255, 255}, 1, 0));  // mirrored
    draw(white.get(), quad(32, 0, 48, 16, {0, 255, 0, 255}));            // tint
    draw(white.get(), quad(48, 0, 64, 16, {0, 0, 255, 128}));            // half alpha
    draw(tinted.get(), quad(0, 16, 16, 32, {255, 255, 255, 255}), BlendMode::Multiply);
    // The colours are chosen so that no channel saturates: 200 + 40, 100 + 100 and 50 + 200 all
    // stay below 255, so a wrong sum cannot hide behind clamping.
    draw(nullptr, quad(16, 16, 32, 32, {40, 100, 200, 255}), BlendMode::Add);
    // The clip covers x 36 to 43 and y 20 to 27, less than the white tile drawn next. Pixel (34,
    // 24) lies in the tile but outside the clip and must keep the background.
    p.setClip(platform::RectI{36, 20, 8, 8});
    draw(nullptr, quad(32, 16, 48, 32, {255, 255, 255, 255}));
    p.setClip(std::nullopt);

    const platform::Bitmap out = p.readPixels();
    ASSERT_EQ(out.width, 64);
    ASSERT_EQ(out.height, 48);
    expectNear(at(out, 4, 8), {255, 0, 0, 255}, "left half of the picture on the left");
    expectNear(at(out, 12, 8), {0, 0, 255, 255}, "right half on the right");
    expectNear(at(out, 20, 8), {0, 0, 255, 255}, "mirrored: right half now on the left");
    expectNear(at(out, 28, 8), {255, 0, 0, 255}, "mirrored: left half now on the right");
    expectNear(at(out, 40, 8), {0, 255, 0, 255}, "white tinted green");
    // Alpha 128 leaves 127/255 of the background: 200 becomes 100, 100 becomes 50, and blue is 128
    // + 25, about 152.
    expectNear(at(out, 56, 8), {100, 50, 152, 255}, "blue at half alpha over the background");
    // Each channel is the product divided by 255: 200 * 128 / 255 is 100, 100 * 255 / 255 is 100,
    // and 50 * 0 is 0.
    expectNear(at(out, 8, 24), {100, 100, 0, 255}, "multiply");
    expectNear(at(out, 24, 24), {240, 200, 250, 255}, "add");
    expectNear(at(out, 40, 24), {255, 255, 255, 255}, "inside the clip");
    expectNear(at(out, 34, 24), {200, 100, 50, 255}, "outside the clip");
    expectNear(at(out, 40, 40), {200, 100, 50, 255}, "untouched background");
}

// Half-transparent red drawn into a transparent target leaves premultiplied colour there on
// both renderers; the scene's CPU mask relies on that as much as the GPU one.
TEST_P(PainterPixels, NormalDrawsPremultipliedColourIntoATarget) {
    auto& p = painter();
    auto target = p.createRenderTarget(8, 8);
    p.setRenderTarget(target.get());
    draw(nullptr, quad(0, 0, 8, 8, {255, 0, 0, 128}));
    // Reads the target that is currently set, so it has to come before the switch back to the
    // window.
    const platform::Bitmap out = p.readPixels();
    p.setRenderTarget(nullptr);
    expectNear(at(out, 4, 4), {128, 0, 0, 128}, "red times its alpha");
}

// A target holding soft red, masked in bands (clear, opaque, half), then drawn over the
// background in each premultiplied mode: soft pixels keep their colour instead of darkening.
TEST_P(PainterPixels, MaskedTargetKeepsSoftColours) {
    auto& p = painter();
    // Callers can rely on supportsMaskBlend() to tell them when MaskAlpha is not available, so
    // that answer is all there is to check here.
    if (!onGpu()) {
        EXPECT_FALSE(p.supportsMaskBlend()) << "the software renderer has no custom blends";
        return;
    }
    ASSERT_TRUE(p.supportsMaskBlend());
    platform::Bitmap mask = filled(12, 4, {0, 0, 0, 0});
    // Columns 0 to 3 stay clear, 4 to 7 become opaque and 8 to 11 half opaque. The mask's colour
    // stays black throughout, which shows that only its alpha acts on the target.
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 12; ++x)
            mask.pixel(x, y)[3] = x < 8 ? 255 : 128;
    }
    auto maskTexture = p.createTexture(mask, false);
    auto target = p.createRenderTarget(12, 4);
    p.setRenderTarget(target.get());
    draw(nullptr, quad(0, 0, 12, 4, {255, 0, 0, 128}));
    // Scales all four channels of the target by the mask's alpha: in the half band 128 * 128 / 255
    // gives 64 for both red and alpha.
    draw(maskTexture.get(), quad(0, 0, 12, 4, {255, 255, 255, 255}), BlendMode::MaskAlpha);
    const platform::Bitmap masked = p.readPixels();
    p.setRenderTarget(nullptr);
    expectNear(at(masked, 2, 2), {0, 0, 0, 0}, "clear mask hides colour and alpha");
    expectNear(at(masked, 6, 2), {128, 0, 0, 128}, "opaque mask keeps the content");
    expectNear(at(masked, 10, 2), {64, 0, 0, 64}, "half mask halves colour and alpha alike");

    struct Case {
        const char* name;
        BlendMode blend;
        Color tint;  // a premultiplied fade scales the colour with the alpha
        Rgba clear, opaque, half;
    };
    // The target is already premultiplied, so its colour is added as it stands. In the opaque
    // band, "over" gives red 128 + 100 * 127 / 255 = 178, while "added" leaves the background
    // whole and gives 228. Fading by half turns the opaque band into (64, 0, 0, 64), hence the
    // same result as the unfaded half band.
    const Case cases[] = {
        {"over",
         BlendMode::Premultiplied,
         {255, 255, 255, 255},
         {100, 100, 50, 255},
         {178, 50, 25, 255},
         {139, 75, 38, 255}},
        {"over, half faded",
         BlendMode::Premultiplied,
         {128, 128, 128, 128},
         {100, 100, 50, 255},
         {139, 75, 38, 255},
         {119, 88, 44, 255}},
        {"added",
         BlendMode::AddPremultiplied,
         {255, 255, 255, 255},
         {100, 100, 50, 255},
         {228, 100, 50, 255},
         {164, 100, 50, 255}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Each case gets its own strip, 4 pixels high and starting at y 0, 8 or 16, so no case
        // blends over the result of another. The target is drawn at its own size, one texel to a
        // pixel.
        const float y = 8.0f * static_cast<float>(i);
        draw(nullptr, quad(0, y, 12, y + 4, {100, 100, 50, 255}));
        draw(target.get(), quad(0, y, 12, y + 4, c.tint), c.blend);
        const platform::Bitmap out = p.readPixels();
        const int row = static_cast<int>(y) + 2;
        expectNear(at(out, 2, row), c.clear, c.name);
        expectNear(at(out, 6, row), c.opaque, c.name);
        expectNear(at(out, 10, row), c.half, c.name);
    }
}

TEST_P(PainterPixels, RenderTargetStartsTransparentAndIsDrawnBack) {
    auto& p = painter();
    auto target = p.createRenderTarget(8, 8);
    p.setRenderTarget(target.get());
    // Read before anything is drawn or cleared, so the transparency comes from creating the
    // target.
    EXPECT_EQ(at(p.readPixels(), 4, 4).a, 0);
    p.clear({0, 200, 0, 255});
    p.setRenderTarget(nullptr);
    draw(target.get(), quad(8, 8, 16, 16, {255, 255, 255, 255}));
    expectNear(at(p.readPixels(), 12, 12), {0, 200, 0, 255}, "target drawn into the window");
}

// N quads of one texture are one call; alternating textures, or a blend change, cut the run.
void expectBatching(platform::Painter& p) {
    constexpr int N = 50;
    struct Case {
        const char* name;
        bool alternateTexture, alternateBlend;
        int expectedCalls;
    };
    const Case cases[] = {{"one texture", false, false, 1},
                          {"alternating textures", true, false, N},
                          {"alternating blends", false, true, N}};
    auto a = p.createTexture(filled(2, 2, {255, 0, 0, 255}), false);
    auto b = p.createTexture(filled(2, 2, {0, 0, 255, 255}), false);
    for (const Case& c : cases) {
        // The counters add up over the painter's life, so each case starts them from zero.
        p.resetStats();
        for (int i = 0; i < N; ++i) {
            // Odd quads take the second texture when the case alternates. Neighbours then always
            // differ, which is the worst case for batching: 50 calls for 50 quads.
            const auto* texture = c.alternateTexture && i % 2 ? b.get() : a.get();
            const auto blend = c.alternateBlend && i % 2 ? BlendMode::Add : BlendMode::Normal;
            p.drawTriangles(texture, quad(i, 0, i + 1.0f, 1, {255, 255, 255, 255}), QUAD_INDICES,
                            blend);
        }
        // The last run is still waiting for a change that would end it; without the flush its call
        // would be missing from the count.
        p.flush();
        EXPECT_EQ(p.stats().drawCalls, c.expectedCalls) << c.name;
        // The triangle count does not depend on batching: 50 quads are 100 triangles however they
        // are grouped.
        EXPECT_EQ(p.stats().triangles, 2 * N) << c.name;
    }
}

TEST_P(PainterPixels, SameTextureQuadsAreOneDrawCall) {
    expectBatching(painter());
}

// Running the same checks on both painters keeps the draw call counts of headless runs comparable
// with real ones. The two textures are those that expectBatching() creates.
TEST(CountingPainter, BatchesLikeTheRealPainter) {
    platform::headless::CountingPainter counting(64, 48);
    expectBatching(counting);
    EXPECT_EQ(counting.texturesCreated(), 2);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PainterPixels,
                         testing::Values(HeadlessRenderer::Gpu, HeadlessRenderer::Software),
                         [](const auto& info) {
                             // Gives the test instances readable names in place of the default
                             // indices.
                             return info.param == HeadlessRenderer::Gpu ? "Gpu" : "Software";
                         });

struct LetterboxCase {
    int w, h;
    double aspect;
    platform::RectI expected;
};

TEST(Letterbox, KeepsTheStartAspectCentred) {
    const LetterboxCase cases[] = {
        {1280, 720, 16.0 / 9, {0, 0, 1280, 720}},     // same shape
        {1600, 720, 16.0 / 9, {160, 0, 1280, 720}},   // wider: bars left and right
        {1280, 1000, 16.0 / 9, {0, 140, 1280, 720}},  // taller: bars top and bottom
        {641, 427, 1.5, {0, 0, 641, 427}},            // rounding stays inside
        {0, 720, 1.5, {0, 0, 0, 0}},                  // minimised
    };
    for (const auto& c : cases) {
        const auto v = platform::sdl::letterboxViewport(c.w, c.h, c.aspect);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_EQ(v.h, c.expected.h) << c.w << "x" << c.h;
    }
}

// Both kinds of input are scaled to the whole drawable before the bar is taken off: 400 * 1600 /
// 800 - 160 and 0.5 * 1600 - 160 both give 640. Fractions are therefore relative to the window,
// not to the viewport.
TEST(Letterbox, MapsWindowAndFingerCoordinatesIntoTheViewport) {
    platform::sdl::ViewportMapping m{800, 400, 1600, 800, {160, 0, 1280, 800}};
    EXPECT_FLOAT_EQ(m.fromWindowX(400), 640);  // high-DPI doubles, the bar shifts
    EXPECT_FLOAT_EQ(m.fromWindowY(100), 200);
    EXPECT_FLOAT_EQ(m.fromNormalisedX(0.5f), 640);
    EXPECT_FLOAT_EQ(m.fromNormalisedY(0.25f), 200);
}

}  // namespace
