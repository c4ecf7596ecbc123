/*
 * Draws small scenes into a fake painter and checks either the recorded draw calls or, where
 * clipping and masks decide the result, the pixels of its screen. The fixture's frame helper
 * clears the record before each render, so its counts belong to one frame. Several tests render
 * twice on purpose: the first frame fills a cache, the second shows that it is reused, and a
 * change then shows that it is dropped. Text goes to a fake renderer that keeps the styles it was
 * asked for. The mask tests run once for each kind of painter and expect the same picture from
 * both.
 */
#include <gtest/gtest.h>

#include "FakePainter.h"
#include "FakeTextRenderer.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/Stage.h"
#include "scene/TextField.h"

namespace scene {
namespace {

using scene::testing::FakePainter;
using scene::testing::FakeTextRenderer;

// Fills all pixels with one colour as red, green, blue and alpha bytes. The colour is stored as
// given even where alpha is 0, which the mask test below uses.
platform::Bitmap solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a = 255) {
    platform::Bitmap bm(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = bm.pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    return bm;
}

// The two textures are separate objects, which is what splits draws into batches; their colours
// play no part in the counts.
struct RenderFixture : ::testing::Test {
    StagePtr stage = Stage::create(960, 640);
    FakePainter painter{960, 640};
    TexturePtr a = Texture::fromBitmap(solid(8, 8, 255, 0, 0), "a");
    TexturePtr b = Texture::fromBitmap(solid(8, 8, 0, 255, 0), "b");

    // Children are added on top of earlier ones, so the order of these calls is the painting order
    // and decides which quads can share a draw.
    ImagePtr image(const TexturePtr& t, float x, const SpritePtr& parent) {
        auto i = Image::create(t);
        i->setX(x);
        parent->addChild(i);
        return i;
    }
    // Without the clear, calls of earlier frames would be counted again and the indices into calls
    // would be off.
    std::size_t frame() {
        painter.calls.clear();
        stage->render(painter);
        return painter.calls.size();
    }
};

TEST_F(RenderFixture, ConsecutiveQuadsOfOneTextureAndBlendAreOneDraw) {
    auto s = Sprite::create();
    stage->addChild(s);
    image(a, 0, s);
    image(a, 10, s);
    image(a, 20, s);
    auto gradient = Quad::create(4, 4, 0x0000ff);
    // Vertex 3 is the bottom right corner. Changing it alone shows that colour and alpha are kept
    // per corner.
    gradient->setVertexColor(3, 0x102030);
    gradient->setVertexAlpha(3, 0.5f);
    s->addChild(gradient);
    image(b, 30, s);
    image(b, 40, s)->setBlendMode(BlendMode::Multiply);
    // One draw for the three images of a, one for the untextured quad, and two for b, whose second
    // image differs only in its blend mode.
    ASSERT_EQ(frame(), 4u);
    // Three quads of 4 corners and 2 triangles each: 12 vertices and 18 indices.
    EXPECT_EQ(painter.calls[0].vertices.size(), 12u);
    EXPECT_EQ(painter.calls[0].indices.size(), 18u);
    EXPECT_EQ(painter.calls[1].texture, nullptr);
    const auto& corner = painter.calls[1].vertices[3];
    EXPECT_EQ(corner.r, 0x10);
    EXPECT_EQ(corner.b, 0x30);
    // Half of 255 is 127.5, which is rounded up.
    EXPECT_EQ(corner.a, 128);
    EXPECT_EQ(painter.calls[1].vertices[0].b, 0xff);
    EXPECT_EQ(painter.calls[3].blend, platform::BlendMode::Multiply);
    s->setAlpha(0);  // invisible content is not drawn, though it still takes touches
    EXPECT_EQ(frame(), 0u);
}

TEST_F(RenderFixture, StageMapsVirtualUnitsToDevicePixelsWithLetterbox) {
    FakePainter big(1200, 700);
    // Width and height come first, then the offset: x is scaled by 1200 / 960 = 1.25, y is left at
    // 1 and moved down by 30.
    stage->setViewport(960 * 1.25f, 640 * 1.0f, 0, 30);  // stretched wider, moved down
    auto q = Quad::create(100, 50);
    q->setPosition(10, 20);
    stage->addChild(q);
    stage->render(big);
    ASSERT_EQ(big.calls.size(), 1u);
    const auto& v = big.calls[0].vertices;
    // Left edge 10 * 1.25 = 12.5 and right edge 110 * 1.25 = 137.5; top 20 + 30 = 50 and bottom 70
    // + 30 = 100.
    EXPECT_FLOAT_EQ(v[0].x, 12.5f);
    EXPECT_FLOAT_EQ(v[0].y, 50);
    EXPECT_FLOAT_EQ(v[3].x, 137.5f);
    EXPECT_FLOAT_EQ(v[3].y, 100);
    // Touches arrive in viewport pixels: the offset is not theirs.
    EXPECT_EQ(stage->hitTest({11, 21}), q.get());
}

TEST_F(RenderFixture, FlattenedSpriteReplaysOneDrawPerTextureRunUntilAChildChanges) {
    auto s = Sprite::create();
    stage->addChild(s);
    image(a, 0, s);
    image(a, 10, s);
    auto moving = image(b, 20, s);
    image(a, 30, s);
    s->flatten();
    // The runs are a, b, a. The last image shares its texture with the first two but has to stay
    // above b, so it needs a draw of its own.
    EXPECT_EQ(frame(), 3u);
    EXPECT_TRUE(s->hasValidCache());
    EXPECT_EQ(frame(), 3u);
    EXPECT_TRUE(s->hasValidCache());
    // Moving the sprite moves the batch without rebuilding it.
    s->setX(100);
    EXPECT_TRUE(s->hasValidCache());
    frame();
    // The image of b stands at 20 in the sprite, and the sprite at 100.
    EXPECT_FLOAT_EQ(painter.calls[1].vertices[0].x, 120);
    moving->setX(25);
    EXPECT_FALSE(s->hasValidCache());
    frame();
    EXPECT_FLOAT_EQ(painter.calls[1].vertices[0].x, 125);
    EXPECT_TRUE(s->hasValidCache());
    // Deep changes bubble up; the children still take touches.
    auto inner = Sprite::create();
    // Adding the sprite drops the cache too. The frame after it builds a valid one again, so the
    // check below can only fail or pass by the deeper change.
    s->addChild(inner);
    frame();
    auto deep = image(b, 0, inner);
    EXPECT_FALSE(s->hasValidCache());
    deep->setY(300);
    frame();
    // The sprite is at x 100 and the image at y 300, so it covers 100 to 108 by 300 to 308 on the
    // stage. Hit tests look at the live children, not at the batch.
    EXPECT_EQ(stage->hitTest({105, 304}), deep.get());
}

TEST_F(RenderFixture, FlattenedSpriteKeepsBlendModesAndParentAlpha) {
    auto s = Sprite::create();
    stage->addChild(s);
    image(a, 0, s);
    image(a, 10, s)->setBlendMode(BlendMode::Multiply);
    s->flatten();
    // Set after flattening: the sprite's own alpha must still reach the replayed vertices, here as
    // 0.5 * 255 rounded to 128.
    s->setAlpha(0.5f);
    ASSERT_EQ(frame(), 2u);
    EXPECT_EQ(painter.calls[1].blend, platform::BlendMode::Multiply);
    EXPECT_EQ(painter.calls[0].vertices[0].a, 128);
}

TEST_F(RenderFixture, ClipRectangleLimitsDrawingAndTouches) {
    auto s = Sprite::create();
    s->setPosition(100, 100);
    stage->addChild(s);
    auto q = Quad::create(100, 100, 0xffffff);
    s->addChild(q);
    // The rectangle is in the sprite's own coordinates, so on the stage it covers 100 to 150. The
    // quad reaches to 200, and x 170 is therefore inside the quad but clipped away.
    s->setClipRect(Rect{0, 0, 50, 50});
    frame();
    EXPECT_EQ(painter.screen().pixel(120, 120)[0], 255);
    EXPECT_EQ(painter.screen().pixel(170, 120)[0], 0);
    EXPECT_EQ(painter.clip(), std::nullopt);  // restored after the sprite
    EXPECT_EQ(stage->hitTest({120, 120}), q.get());
    // Outside the clip the touch falls through to the stage itself.
    EXPECT_EQ(stage->hitTest({170, 120}), stage.get());
    // The bounds are cut as well: 50, not the quad's 100.
    EXPECT_FLOAT_EQ(s->width(), 50);
}

TEST_F(RenderFixture, ClippedSpriteInsideAFlattenedOneIsStillClipped) {
    auto outer = Sprite::create();
    stage->addChild(outer);
    auto clipped = Sprite::create();
    clipped->setClipRect(Rect{0, 0, 10, 10});
    clipped->addChild(Quad::create(40, 40, 0xffffff));
    outer->addChild(clipped);
    outer->flatten();
    frame();
    // The second frame replays the batch, and the pixels are read after it, so the clip has to
    // survive in the cache and not just in the first drawing.
    frame();
    EXPECT_EQ(painter.screen().pixel(5, 5)[0], 255);
    EXPECT_EQ(painter.screen().pixel(20, 5)[0], 0);
}

// The parameter says whether the painter offers mask blending: true takes the GPU path, false the
// CPU one.
class MaskTest : public ::testing::TestWithParam<bool> {};

// Half-transparent red content under a mask that is opaque, half clear and clear in bands: the
// GPU path (premultiplied target) and the CPU path must both show the same reds.
TEST_P(MaskTest, MaskAlphaScalesSoftContentWithoutDarkeningIt) {
    const bool gpuMask = GetParam();
    FakePainter painter(960, 640, gpuMask);
    auto stage = Stage::create(960, 640);
    auto s = Sprite::create();
    s->setPosition(20, 20);
    auto content = Quad::create(100, 100, 0xff0000);
    content->setAlpha(0.5f);
    s->addChild(content);
    // White with alpha 0, made opaque in columns 0 to 39 and half clear in 40 to 69; the rest
    // stays clear.
    platform::Bitmap maskPixels = solid(100, 100, 255, 255, 255, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 70; ++x)
            maskPixels.pixel(x, y)[3] = x < 40 ? 255 : 128;
    s->setMask(Image::create(Texture::fromBitmap(maskPixels, "mask")));
    stage->addChild(s);
    // Red at half alpha gives 128 under the opaque band, and half of that, 64, under the soft one.
    // Sprite alpha 0.5 halves both again. If alpha were applied twice, the soft values would come
    // out too dark.
    const struct {
        float spriteAlpha;
        int opaque, soft;
    } cases[] = {{1, 128, 64}, {0.5f, 64, 32}};
    for (const auto& c : cases) {
        s->setAlpha(c.spriteAlpha);
        stage->render(painter);
        const auto& screen = painter.screen();
        // The sprite stands at 20, so screen columns 40, 75 and 100 are mask columns 20, 55 and
        // 80, one in each band. The tolerance of 2 leaves room for 8-bit rounding.
        EXPECT_NEAR(screen.pixel(40, 60)[0], c.opaque, 2) << "opaque mask, alpha " << c.spriteAlpha;
        EXPECT_NEAR(screen.pixel(75, 60)[0], c.soft, 2) << "half mask, alpha " << c.spriteAlpha;
        EXPECT_EQ(screen.pixel(100, 60)[0], 0) << "clear mask, alpha " << c.spriteAlpha;
    }
    // Touches go through the mask only where it is hit (its bounds here).
    EXPECT_EQ(stage->hitTest({40, 60}), content.get());
    // The mask ends at x 120.
    EXPECT_EQ(stage->hitTest({130, 60}), stage.get());
    // Unchanged: the masked picture is reused, not drawn again.
    painter.calls.clear();
    stage->render(painter);
    EXPECT_EQ(painter.calls.size(), 1u);
    // A change in the content makes the stored picture stale, so it takes more than the one
    // reusing draw.
    content->setColor(0x00ff00);
    painter.calls.clear();
    stage->render(painter);
    EXPECT_GT(painter.calls.size(), 1u);
}

// A masked sprite inside another, the outer one drawn normally or added, over a grey stage:
// the inner picture lands in the outer target and both paths give the same soft red.
TEST_P(MaskTest, NestedMasksAndAddedPicturesAgreeOnBothPaths) {
    const bool gpuMask = GetParam();
    // A mask of one even alpha: 255 lets everything through, 128 about half.
    auto maskOf = [](std::uint8_t alpha) {
        return Image::create(Texture::fromBitmap(solid(100, 100, 255, 255, 255, alpha), "mask"));
    };
    const struct {
        BlendMode blend;
        // Half-alpha red under the half mask covers about a quarter. Normal: green is 64 * 0.75 =
        // 48, red is 48 + 64 = 112. Add: the grey stays whole, so red is 64 + 64 = 128 and green
        // 64.
        int red, green;  // the stage's 0x40 grey with a quarter of red over or added
    } cases[] = {{BlendMode::Normal, 112, 48}, {BlendMode::Add, 128, 64}};
    for (const auto& c : cases) {
        FakePainter painter(960, 640, gpuMask);
        auto stage = Stage::create(960, 640);
        stage->setColor(0x404040);
        auto outer = Sprite::create();
        outer->setMask(maskOf(255));
        // Set on the outer sprite only, so it matters when the finished picture goes to the screen
        // and not while the inner one is drawn into it.
        outer->setBlendMode(c.blend);
        auto inner = Sprite::create();
        inner->setMask(maskOf(128));
        auto content = Quad::create(100, 100, 0xff0000);
        content->setAlpha(0.5f);
        inner->addChild(content);
        outer->addChild(inner);
        stage->addChild(outer);
        stage->render(painter);
        const auto* shown = painter.screen().pixel(50, 50);
        EXPECT_NEAR(shown[0], c.red, 2) << static_cast<int>(c.blend);
        EXPECT_NEAR(shown[1], c.green, 2) << static_cast<int>(c.blend);
    }
}

// Bool supplies false and true; the function gives the two runs readable names in the test output.
INSTANTIATE_TEST_SUITE_P(Painters, MaskTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("MaskBlend") : std::string("CpuMask");
});

TEST_F(RenderFixture, PressedButtonLookShrinksAboutItsCentre) {
    auto button = Button::create(Texture::fromBitmap(solid(100, 50, 1, 1, 1)));
    stage->addChild(button);
    frame();
    EXPECT_FLOAT_EQ(painter.calls[0].vertices[0].x, 0);
    stage->handlePointer({platform::PointerAction::Down, 1, 50, 25});
    // No time needs to pass: the call is there to deliver the queued touch, which turns the button
    // to its pressed look.
    stage->advanceTime(0);
    frame();
    // The button is drawn at 0.9 of its size about the centre, so each side moves in by half of
    // the lost tenth: 100 * 0.05 = 5 and 50 * 0.05 = 2.5.
    EXPECT_FLOAT_EQ(painter.calls[0].vertices[0].x, 5);
    EXPECT_FLOAT_EQ(painter.calls[0].vertices[0].y, 2.5f);
}

// The renderer is shared by all text fields and set as a plain pointer to a member of this
// fixture. TearDown must clear it, or it would point at a destroyed object after the test.
struct TextFixture : RenderFixture {
    FakeTextRenderer text;
    void SetUp() override { TextField::setTextRenderer(&text); }
    void TearDown() override { TextField::setTextRenderer(nullptr); }
};

TEST_F(TextFixture, RasterisesOnlyWhenTextStyleOrDrawnSizeChange) {
    auto holder = Sprite::create();
    stage->addChild(holder);
    auto field = TextField::create(200, 40, u"hello", "Verdana", 10, 0xff0000);
    holder->addChild(field);
    frame();
    frame();
    EXPECT_EQ(field->rasterisations(), 1);
    EXPECT_EQ(painter.calls[0].vertices[0].r, 255);
    field->setColor(0x0000ff);  // a tint: the same picture
    field->setX(30);
    frame();
    EXPECT_EQ(field->rasterisations(), 1);
    EXPECT_EQ(painter.calls[0].vertices[0].b, 255);
    // The changes build on one another. Each is followed by two frames and may cost one
    // rasterisation, so the count climbs by exactly 1 per row.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"text", [&] { field->setText(u"other"); }},
        {"font", [&] { field->setFontName("f_yekan"); }},
        {"size", [&] { field->setFontSize(12); }},
        {"bold", [&] { field->setBold(true); }},
        {"drawn size", [&] { holder->setScale(2); }},
    };
    int expected = 1;
    for (const auto& c : changes) {
        c.change();
        frame();
        frame();
        EXPECT_EQ(field->rasterisations(), ++expected) << c.what;
    }
    // Font size 12, set by an earlier row, times the holder's scale of 2.
    EXPECT_FLOAT_EQ(text.styles.back().size, 24);  // rasterised at device pixels
    EXPECT_TRUE(text.styles.back().bold);
}

TEST_F(TextFixture, LinesAreAlignedAndAWideLineIsDrawnSmallerToFit) {
    // Each character is size/2 wide: "abcd" at 10 is 20 wide, 10 high.
    auto field = TextField::create(100, 50, u"abcd\nab", "Verdana", 10);
    field->setHAlign(HAlign::Right);
    field->setVAlign(VAlign::Bottom);
    // The widest line is 20, so right-aligned it starts at 100 - 20 = 80. Two lines of 10 make 20,
    // so at the bottom they start at 50 - 20 = 30.
    Rect r = field->textBounds();
    EXPECT_FLOAT_EQ(r.x, 80);
    EXPECT_FLOAT_EQ(r.width, 20);
    EXPECT_FLOAT_EQ(r.y, 30);
    EXPECT_FLOAT_EQ(r.height, 20);
    field->setText(u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn");  // 40 chars: 200 wide
    field->setHAlign(HAlign::Left);
    stage->addChild(field);
    frame();
    // 200 units have to fit into 100, so size 10 is halved; at size 5 the 40 characters are 2.5
    // wide each, exactly 100.
    EXPECT_FLOAT_EQ(text.styles.back().size, 5);
    EXPECT_LE(field->textBounds().width, 100);
}

TEST_F(TextFixture, UnknownFontGivesAnErrorNamingIt) {
    auto field = TextField::create(100, 50, u"x", "Comic Sans MS", 10);
    try {
        field->textBounds();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Comic Sans MS"), std::string::npos);
    }
}

TEST_F(TextFixture, UnknownFontAtPaintTimeIsReportedOnceAndTheRestIsDrawn) {
    auto field = TextField::create(100, 50, u"x", "Comic Sans MS", 10);
    stage->addChild(field);
    stage->addChild(Quad::create(5, 5));
    ::testing::internal::CaptureStderr();
    // The one draw is the quad: the field with the unknown font is skipped without stopping the
    // frame.
    EXPECT_EQ(frame(), 1u);
    EXPECT_EQ(frame(), 1u);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: unknown font: Comic Sans MS"), std::string::npos) << err;
    // First and last find agree only if the name occurs once, so the second frame has not reported
    // it again.
    EXPECT_EQ(err.find("Comic"), err.rfind("Comic")) << err;
    // The failure is not final: with a known font the field is drawn beside the quad.
    field->setFontName("Verdana");
    EXPECT_EQ(frame(), 2u);
}

TEST_F(TextFixture, TextInsideAFlattenedSpriteIsNotRasterisedEveryFrame) {
    auto s = Sprite::create();
    stage->addChild(s);
    auto field = TextField::create(100, 20, u"gold", "Verdana", 10);
    s->addChild(field);
    s->flatten();
    frame();
    // Moving the flattened sprite keeps its batch, so the text picture must be kept too.
    s->setX(50);
    frame();
    frame();
    EXPECT_EQ(field->rasterisations(), 1);
    // New text has to get through the flattened parent's cache, at the cost of one rasterisation.
    field->setText(u"silver");
    frame();
    EXPECT_EQ(field->rasterisations(), 2);
}

}  // namespace
}  // namespace scene
