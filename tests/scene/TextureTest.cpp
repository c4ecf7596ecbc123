/*
 * Follows textures from PNG bytes or bitmaps to what the painter receives, and atlas XML to named
 * regions. A PNG gives its size at once but is decoded at the first draw, unless decodeAhead did
 * it earlier; each texture is then uploaded as a series of halved levels. The painter's list of
 * created textures shows when uploads happen and what they hold. Damage found while decoding is
 * reported once, at the draw, while bad headers, regions and atlases throw straight away. The PNG
 * decoder is reached through the global services, so they must be installed before such a texture
 * is used.
 */
#include <gtest/gtest.h>

#include "FakePainter.h"
#include "platform/Services.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "scene/Image.h"
#include "scene/TextureAtlas.h"
#include "support/PngWriter.h"

namespace scene {
namespace {

using scene::testing::FakePainter;
using test_support::encodePng;

// Red holds the column and green the row, so a pixel tells where in the sheet it came from; this
// works for sizes up to 256. The left half is opaque and the right half clear.
platform::Bitmap halfOpaque(int w, int h) {
    platform::Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = b.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 9;
            p[3] = x < w / 2 ? 255 : 0;
        }
    return b;
}

// PNG textures decode through the decoder installed with the services.
struct DecoderInstalled {
    // The services hold a plain pointer to this member, so it has to live as long as they are
    // installed.
    platform::sdl::SdlImageDecoder decoder;
    DecoderInstalled() {
        platform::Services s;
        s.images = &decoder;
        platform::installServices(s);
    }
    // The destructor body runs before the members are destroyed, so the services let go of the
    // decoder while it still exists. It also runs when a failed ASSERT leaves the test early.
    ~DecoderInstalled() { platform::uninstallServices(); }
};

// Returns the text of the exception. If none comes, the failure is recorded without ending the
// test, and the caller's checks go on with an empty message.
std::string expectThrowMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    ADD_FAILURE() << "no exception";
    return {};
}

TEST(Texture, PngIsSizedAtOnceAndDecodedOnFirstDraw) {
    const DecoderInstalled installed;
    auto t = Texture::fromPng(encodePng(halfOpaque(6, 4)), "barn_txt");
    EXPECT_EQ(t->width(), 6);
    EXPECT_EQ(t->height(), 4);
    FakePainter painter(10, 10);
    // Size alone must not have caused an upload.
    EXPECT_TRUE(painter.created.empty());
    const auto d = t->drawable(painter, 1, true);
    ASSERT_EQ(painter.created.size(), 2u);  // full and ½; ¼ would be under 2 pixels
    const auto& pixels = painter.created[0]->pixels;
    // The picture is 6 wide, so column 2 is in the opaque half and column 4 in the clear one; red
    // 2 and green 3 prove that rows and columns are not swapped.
    EXPECT_EQ(pixels.width, 6);
    EXPECT_EQ(pixels.pixel(2, 3)[0], 2);
    EXPECT_EQ(pixels.pixel(2, 3)[1], 3);
    EXPECT_EQ(pixels.alphaAt(4, 0), 0);
    t->drawable(painter, 1, true);
    EXPECT_EQ(painter.created.size(), 2u);  // uploaded once
}

TEST(Texture, BadBytesGiveAnErrorNamingTheTexture) {
    const DecoderInstalled installed;
    // Four bytes cannot hold a PNG header, so this fails at creation and not at the draw.
    const std::string m = expectThrowMessage([] {
        Texture::fromPng({1, 2, 3, 4}, "crop_wheat_txt");
    });
    EXPECT_NE(m.find("crop_wheat_txt"), std::string::npos) << m;
    auto bytes = encodePng(halfOpaque(8, 8));
    bytes.resize(bytes.size() - 30);  // header intact, data cut
    auto t = Texture::fromPng(bytes, "cut_txt");
    FakePainter painter(10, 10);
    // At paint time the damage is reported once, and the picture is drawn as nothing.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(t->drawable(painter, 1, true).gpu, nullptr);
    EXPECT_EQ(t->drawable(painter, 1, true).gpu, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: texture cut_txt"), std::string::npos) << err;
    // Both searches find the same place only if the name was written once, though the texture was
    // drawn twice.
    EXPECT_EQ(err.find("cut_txt"), err.rfind("cut_txt")) << err;
}

TEST(Texture, WithoutAnInstalledDecoderAPngIsReportedAndDrawnAsNothing) {
    // Default services without a decoder, set up by hand in place of the guard used by the other
    // tests.
    platform::installServices({});
    auto t = Texture::fromPng(encodePng(halfOpaque(8, 8)), "logo_txt");
    EXPECT_NO_THROW(t->decodeAhead());  // which leaves the report to the draw
    FakePainter painter(10, 10);
    ::testing::internal::CaptureStderr();
    // Reading the size needed no decoder; the draw does, and it gives an empty drawable instead of
    // throwing.
    EXPECT_EQ(t->drawable(painter, 1, true).gpu, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    platform::uninstallServices();
    EXPECT_NE(err.find("no image decoder installed"), std::string::npos) << err;
}

TEST(Texture, DecodedAheadItDrawsAsItWouldHaveAndReportsDamageAtTheDraw) {
    const DecoderInstalled installed;
    const auto png = encodePng(halfOpaque(64, 32));
    // Two textures from the same bytes, one decoded early and one at the draw, each with its own
    // painter so that their uploads can be compared level by level.
    auto ahead = Texture::fromPng(png, "sheet_txt");
    auto plain = Texture::fromPng(png, "sheet_txt");
    ahead->decodeAhead();
    ahead->decodeAhead();  // once is enough
    FakePainter aheadPainter(10, 10), plainPainter(10, 10);
    ahead->drawable(aheadPainter, 1, true);
    plain->drawable(plainPainter, 1, true);
    ASSERT_EQ(aheadPainter.created.size(), 3u);
    ASSERT_EQ(plainPainter.created.size(), 3u);
    for (std::size_t level = 0; level < 3; ++level)
        EXPECT_EQ(aheadPainter.created[level]->pixels.rgba,
                  plainPainter.created[level]->pixels.rgba)
            << level;

    auto bytes = encodePng(halfOpaque(8, 8));
    bytes.resize(bytes.size() - 30);
    auto cut = Texture::fromPng(bytes, "cut_sheet_txt");
    // This runs before the capture starts. If it reported the damage itself, the text would be
    // missing from the captured output and the check below would fail.
    cut->decodeAhead();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cut->drawable(aheadPainter, 1, true).gpu, nullptr);
    EXPECT_EQ(cut->drawable(aheadPainter, 1, true).gpu, nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("error: texture cut_sheet_txt"), std::string::npos) << err;
    EXPECT_EQ(err.find("cut_sheet_txt"), err.rfind("cut_sheet_txt")) << err;
}

TEST(Texture, PreScaledLevelIsChosenBySize) {
    auto t = Texture::fromBitmap(halfOpaque(64, 32), "big");
    FakePainter painter(10, 10);
    // The smallest level that still covers the drawn size is taken: 0.6 * 64 = 38.4 needs 64,
    // while 0.4 * 64 = 25.6 fits in 32. At 0.1 the 6.4 would fit a smaller one, but 16 is the
    // smallest there is.
    const std::pair<float, int> cases[] = {{1, 64},    {0.6f, 64},  {0.5f, 32},
                                           {0.4f, 32}, {0.25f, 16}, {0.1f, 16}};
    for (const auto& [scale, width] : cases)
        EXPECT_EQ(t->drawable(painter, scale, true).gpu->width(), width) << scale;
    // The smaller levels keep soft edges from turning dark: colour of the opaque half only.
    const auto& half = painter.created[1]->pixels;
    // Column 15 is the last opaque one of the 32-wide level, right beside the clear half, where
    // mixing would show first.
    EXPECT_EQ(half.pixel(15, 0)[2], 9);
    EXPECT_EQ(half.alphaAt(15, 0), 255);
}

TEST(Texture, RegionsWithFramesAndPixelHitTests) {
    auto t = Texture::fromBitmap(halfOpaque(20, 10), "sheet", {true, false});
    // The frame's x of -3 puts the 8 columns of the region 3 into a box 14 wide, which leaves 3
    // empty columns on each side.
    auto region = Texture::fromRegion(t, {2, 0, 8, 10}, Rect{-3, 0, 14, 10}, "r");
    EXPECT_EQ(region->width(), 14);
    // Box x = 3 is the region's first pixel, sheet x = 2 (opaque); sheet x >= 10 transparent.
    EXPECT_EQ(region->alphaAt(3, 5), 255);
    EXPECT_EQ(region->alphaAt(1, 5), 0);  // in the trimmed margin
    auto right = Texture::fromRegion(t, {12, 0, 8, 10}, {}, "right");
    // Column 1 of this region is sheet column 13, in the clear half.
    EXPECT_EQ(right->alphaAt(1, 1), 0);
    // Offsets add up: 12 + 2 = 14 across and 0 + 3 = 3 down in the sheet, which the red and green
    // values below confirm.
    auto inner = Texture::fromRegion(right, {2, 3, 4, 5}, {}, "inner");  // a region of a region
    const platform::Bitmap pixels = inner->regionPixels();
    EXPECT_EQ(pixels.width, 4);
    EXPECT_EQ(pixels.height, 5);
    EXPECT_EQ(pixels.pixel(0, 0)[0], 14);  // sheet x
    EXPECT_EQ(pixels.pixel(0, 0)[1], 3);   // sheet y
    auto image = Image::create(region);
    image->setPixelHitTest(true);
    // Box x = 4 is sheet column 3, which is opaque; x = 1 is in the margin, where a pixel hit test
    // finds nothing.
    EXPECT_EQ(image->hitTest({4, 4}), image.get());
    EXPECT_EQ(image->hitTest({1, 4}), nullptr);
    const std::string m = expectThrowMessage([&] {
        // 15 + 8 = 23 is past the sheet's width of 20. The message has to name both the region and
        // its parent.
        Texture::fromRegion(t, {15, 0, 8, 10}, {}, "wide");
    });
    EXPECT_NE(m.find("wide"), std::string::npos);
    EXPECT_NE(m.find("sheet"), std::string::npos);
}

// walk_west_02 is listed before 01 so that sorting can be seen, and only 01 has a frame larger
// than its region.
constexpr const char* ATLAS = R"(<?xml version="1.0"?>
<TextureAtlas imagePath="people.png">
  <SubTexture name="walk_west_02" x="8" y="0" width="8" height="8"/>
  <SubTexture name="walk_west_01" x="0" y="0" width="8" height="8" frameX="-1" frameY="-2" frameWidth="10" frameHeight="12"/>
  <SubTexture name="walk_east_01" x="0" y="8" width="4" height="4"/>
  <SubTexture name="idle" x="4" y="8" width="4" height="4"/>
</TextureAtlas>)";

TEST(TextureAtlas, ReadsRegionsFramesAndSortedPrefixes) {
    TextureAtlas atlas(Texture::fromBitmap(platform::Bitmap(16, 16), "people"), ATLAS, "people");
    EXPECT_EQ(atlas.imagePath(), "people.png");
    auto walk = atlas.getTextures("walk_west_");
    ASSERT_EQ(walk.size(), 2u);
    EXPECT_EQ(walk[0]->name(), "walk_west_01");
    EXPECT_EQ(walk[1]->name(), "walk_west_02");
    // The size is that of the frame, 10 by 12, and not of the 8 by 8 region.
    EXPECT_EQ(walk[0]->width(), 10);
    EXPECT_EQ(walk[0]->height(), 12);
    EXPECT_EQ(walk[1]->region().x, 8);
    // The shorter prefix takes in both directions, in name order and not in that of the XML.
    EXPECT_EQ(atlas.getNames("walk"),
              (std::vector<std::string>{"walk_east_01", "walk_west_01", "walk_west_02"}));
    EXPECT_EQ(atlas.getNames().size(), 4u);
    // findTexture answers an unknown name with null, whereas getTexture throws.
    EXPECT_EQ(atlas.findTexture("nobody"), nullptr);
    const std::string m = expectThrowMessage([&] { atlas.getTexture("walk_north_01"); });
    EXPECT_NE(m.find("walk_north_01"), std::string::npos) << m;
    EXPECT_NE(m.find("people"), std::string::npos) << m;
}

TEST(TextureAtlas, BadXmlGivesAnErrorNamingTheAtlasAndTheRegion) {
    // Each XML is paired with a word its error must contain. In order: a tag cut short, a wrong
    // root, a missing height, an x that is not a number, and a region at x 30 in a sheet 16 wide.
    // The last three must name the region.
    const std::pair<const char*, const char*> cases[] = {
        {"<TextureAtlas><SubTexture name=\"a\"", "malformed"},
        {"<Other/>", "TextureAtlas"},
        {"<TextureAtlas><SubTexture name=\"tree\" x=\"0\" y=\"0\" width=\"4\"/></TextureAtlas>",
         "tree"},
        {"<TextureAtlas><SubTexture name=\"rock\" x=\"a\" y=\"0\" width=\"4\" "
         "height=\"4\"/></TextureAtlas>",
         "rock"},
        {"<TextureAtlas><SubTexture name=\"far\" x=\"30\" y=\"0\" width=\"4\" "
         "height=\"4\"/></TextureAtlas>",
         "far"},
    };
    for (const auto& [xml, expected] : cases) {
        const std::string m = expectThrowMessage(
            [xml] { TextureAtlas(Texture::fromBitmap(platform::Bitmap(16, 16)), xml, "props"); });
        EXPECT_NE(m.find("props"), std::string::npos) << m;
        EXPECT_NE(m.find(expected), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace scene
