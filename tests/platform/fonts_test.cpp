#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/BidiRuns.h"
#include "platform/sdl/TtfTextRenderer.h"
#include "text/GlyphTable.h"
#include "text/Resources.h"

namespace {

using platform::Bitmap;
using platform::TextStyle;
using platform::sdl::TtfTextRenderer;

text::GlyphTable gameGlyphTable() {
    std::ifstream in(FARM_SOURCE_DIR "/assets/fonts/glyphcode.tsv", std::ios::binary);
    const std::string tsv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text::GlyphTable::parse(tsv);
}

int inkOf(const Bitmap& b) {
    int ink = 0;
    for (std::size_t i = 3; i < b.rgba.size(); i += 4)
        ink += b.rgba[i];
    return ink;
}

// Whether the columns [x, x + part.width) of `whole` hold exactly `part`.
bool holdsAt(const Bitmap& whole, const Bitmap& part, int x) {
    if (part.height != whole.height || x < 0 || x + part.width > whole.width)
        return false;
    for (int y = 0; y < part.height; ++y) {
        for (int col = 0; col < part.width; ++col) {
            if (whole.alphaAt(x + col, y) != part.alphaAt(col, y))
                return false;
        }
    }
    return true;
}

class FontsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        resources =
            std::make_unique<text::Resources>(text::Resources::fromGeneratedDir(FARM_GEN_DIR));
        glyphs = std::make_unique<text::GlyphTable>(gameGlyphTable());
    }
    static void TearDownTestSuite() {
        glyphs.reset();
        resources.reset();
    }
    Bitmap draw(std::u16string_view text, const std::string& font = "Verdana", float size = 24,
                bool bold = false) {
        return renderer.renderLine(text, TextStyle{font, size, bold});
    }

    static inline std::unique_ptr<text::Resources> resources;
    static inline std::unique_ptr<text::GlyphTable> glyphs;
    TtfTextRenderer renderer{*resources, glyphs.get()};
};

TEST_F(FontsTest, DeviceFontsDrawPersianLatinAndMixedLinesAsWhiteCoverage) {
    for (const std::u16string text : {u"سارا", u"Sara", u"علی ۱۴۰۳", u"گندم x3 (Wheat) 25"}) {
        for (const std::string font : {"Verdana", "Arial", "Comic Sans MS"}) {
            const Bitmap b = draw(text, font);
            const auto metrics = renderer.measure(text, TextStyle{font, 24, false});
            EXPECT_GT(inkOf(b), 0);
            EXPECT_EQ(b.width, metrics.width);
            EXPECT_EQ(b.height, metrics.height);
            EXPECT_GE(b.height, 24);
            bool white = true;
            for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
                white = white && b.rgba[i] == 255 && b.rgba[i + 1] == 255 && b.rgba[i + 2] == 255;
            }
            EXPECT_TRUE(white);
        }
    }
}

TEST_F(FontsTest, RunsStandInVisualOrder) {
    struct Case {
        std::u16string line, left, right;
    };
    const Case cases[] = {
        {u"سلام abc", u"abc", u"سلام"},  // a Persian line: the Latin word goes left
        {u"abc سلام", u"abc", u"سلام"},  // a Latin line: it starts at the left
        {u"علی ۱۴۰۳", u"۱۴۰۳", u"علی"},  // digits keep their own order, on the left
        {u"گندم x3", u"x3", u"گندم"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        const Bitmap whole = draw(c.line), left = draw(c.left), right = draw(c.right);
        EXPECT_TRUE(holdsAt(whole, left, 0));
        EXPECT_TRUE(holdsAt(whole, right, whole.width - right.width));
        EXPECT_FALSE(holdsAt(whole, right, 0));
    }
}

TEST_F(FontsTest, DigitsInPersianTextAreNotReversed) {
    EXPECT_FALSE(holdsAt(draw(u"سال ۱۴۰۳"), draw(u"۳۰۴۱"), 0));
    EXPECT_TRUE(holdsAt(draw(u"سال ۱۴۰۳"), draw(u"۱۴۰۳"), 0));
}

TEST(BidiRunsTest, SplitsIntoDirectionRunsInScreenOrder) {
    // Digits after a Latin word join its run; the spaces go with the Persian words.
    const auto runs = platform::sdl::visualRuns(U"سلام abc ۱۲ دنیا");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, U" دنیا");
    EXPECT_TRUE(runs[0].rightToLeft);
    EXPECT_EQ(runs[1].text, U"abc ۱۲");
    EXPECT_FALSE(runs[1].rightToLeft);
    EXPECT_EQ(runs[2].text, U"سلام ");
    EXPECT_TRUE(runs[2].rightToLeft);
}

TEST_F(FontsTest, GlyphCodeIsDrawnAsStoredLeftToRight) {
    const std::u16string first = u"!S–Iw", second = u" RIµÃÊ¹U";
    const Bitmap whole = draw(first + second, "f_yekan"), left = draw(first, "f_yekan");
    EXPECT_GT(inkOf(left), 0);
    EXPECT_TRUE(holdsAt(whole, left, 0)) << "no reordering";
    EXPECT_NE(inkOf(draw(u"20", "f_yekan")), 0);
    EXPECT_EQ(renderer.measure(u"20", TextStyle{"f_yekan", 24, false}).width,
              renderer.measure(u"\u06F2\u06F0", TextStyle{"Verdana", 24, false}).width)
        << "digits are drawn as Persian digits";
}

TEST_F(FontsTest, BoldAndSizeChangeTheDrawing) {
    for (const std::string font : {"f_yekan", "Verdana"}) {
        SCOPED_TRACE(font);
        const std::u16string text = font == "f_yekan" ? u"!S–Iw" : u"Golzar";
        const Bitmap regular = draw(text, font, 24), bold = draw(text, font, 24, true),
                     big = draw(text, font, 48);
        EXPECT_GT(inkOf(bold), inkOf(regular));
        EXPECT_GT(big.height, regular.height * 3 / 2);
        EXPECT_GT(big.width, regular.width * 3 / 2);
    }
}

TEST_F(FontsTest, UnknownFontIsAnErrorNamingIt) {
    EXPECT_TRUE(renderer.hasFont("f_yekan"));
    EXPECT_FALSE(renderer.hasFont("Times"));
    try {
        draw(u"abc", "Times");
        FAIL() << "drew with an unknown font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Times\""), std::string::npos) << e.what();
    }
    renderer.addDeviceFont("Times");
    EXPECT_GT(inkOf(draw(u"abc", "Times")), 0);
}

TEST_F(FontsTest, AnEmptyLineIsOneLineTall) {
    const Bitmap b = draw(u"");
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, renderer.measure(u"x", TextStyle{"Verdana", 24, false}).height);
}

}  // namespace
