/*
 * Checks how lines of text become pictures, both ordinary Unicode text in device fonts and the
 * game's stored glyph code in f_yekan. Most tests draw a whole line and its parts apart, then
 * compare alpha values column by column, so no picture files are needed. For glyph code a second,
 * simpler drawer in this file, OneGlyphAtATime, places the glyphs by their metrics and serves as
 * the yardstick. The resources and the glyph table are loaded once for the suite, and each test
 * gets a renderer that refers to them.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/sdl/BidiRuns.h"
#include "platform/sdl/TtfTextRenderer.h"
#include "text/GlyphTable.h"
#include "text/Resources.h"
#include "text/UnicodeText.h"

namespace {

using platform::Bitmap;
using platform::TextStyle;
using platform::sdl::TtfTextRenderer;

text::GlyphTable gameGlyphTable() {
    std::ifstream in(FARM_SOURCE_DIR "/assets/fonts/glyphcode.tsv", std::ios::binary);
    const std::string tsv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text::GlyphTable::parse(tsv);
}

// Adds up the alpha byte of each pixel, the fourth of four, so both more covered pixels and
// stronger ones raise the sum.
int inkOf(const Bitmap& b) {
    int ink = 0;
    for (std::size_t i = 3; i < b.rgba.size(); i += 4)
        ink += b.rgba[i];
    return ink;
}

// Whether the columns [x, x + part.width) of `whole` hold exactly `part`.
bool holdsAt(const Bitmap& whole, const Bitmap& part, int x) {
    // Rejects a part that would stick out on either side, which also keeps the column index below
    // inside `whole`.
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
    // Runs before the first fixture object is built. That order matters because the `renderer`
    // member dereferences `resources` as it is initialised.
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
            // A layout measures a line before drawing it, so the two must agree to the pixel.
            const auto metrics = renderer.measure(text, TextStyle{font, 24, false});
            EXPECT_GT(inkOf(b), 0);
            EXPECT_EQ(b.width, metrics.width);
            EXPECT_EQ(b.height, metrics.height);
            EXPECT_GE(b.height, 24);
            // Gathered in one flag so that a failure gives one message, not thousands. Pixels
            // without ink must be white as well, since colour is laid on later through alpha
            // alone.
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
        // The parts are drawn alone and looked for at the two ends of the whole line, which works
        // because neither changes its shape beside a space.
        const Bitmap whole = draw(c.line), left = draw(c.left), right = draw(c.right);
        EXPECT_TRUE(holdsAt(whole, left, 0));
        EXPECT_TRUE(holdsAt(whole, right, whole.width - right.width));
        // Guards against a drawing so plain that the right part would match at either end.
        EXPECT_FALSE(holdsAt(whole, right, 0));
    }
}

TEST_F(FontsTest, DigitsInPersianTextAreNotReversed) {
    // The wrong order is tested too: if the comparison could not tell 1403 from 3041, the next
    // line would prove nothing.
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
    // The first stored part must stand at the left edge. Treated as Persian text, the line could
    // have had its parts swapped.
    const Bitmap whole = draw(first + second, "f_yekan"), left = draw(first, "f_yekan");
    EXPECT_GT(inkOf(left), 0);
    EXPECT_TRUE(holdsAt(whole, left, 0)) << "no reordering";
    EXPECT_NE(inkOf(draw(u"20", "f_yekan")), 0);
    // Compares the stored digits 2 and 0 with U+06F2 and U+06F0, their Persian forms, by width
    // alone.
    EXPECT_EQ(renderer.measure(u"20", TextStyle{"f_yekan", 24, false}).width,
              renderer.measure(u"\u06F2\u06F0", TextStyle{"Verdana", 24, false}).width)
        << "digits are drawn as Persian digits";
}

// The game font opened by the test itself, drawing a glyph-code line one glyph at a time:
// each at its pen position, the picture widened to hold ink beyond the pen's travel, the
// stronger coverage kept where neighbours meet.
class OneGlyphAtATime {
  public:
    OneGlyphAtATime(const text::Resources& resources, const text::GlyphTable& table, int size)
        : table_(table) {
        // SDL_ttf counts its starts, so this one and the TTF_Quit in the destructor leave the
        // renderer's own use of the library untouched.
        TTF_Init();
        const auto bytes = resources.get(platform::PERSIAN_REGULAR_FILE);
        // SDL reads straight from this memory and takes no copy, so the resource bytes have to
        // outlive the font. The 1 hands the stream to SDL_ttf, which closes it along with the
        // font.
        font_ = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                               size);
    }
    ~OneGlyphAtATime() {
        // The font has to be closed before TTF_Quit, which may shut the library down.
        if (font_ != nullptr)
            TTF_CloseFont(font_);
        TTF_Quit();
    }
    // A copy would hold the same font pointer, and the font would be closed twice.
    OneGlyphAtATime(const OneGlyphAtATime&) = delete;
    OneGlyphAtATime& operator=(const OneGlyphAtATime&) = delete;

    // The ink bounds are relative to the pen: a negative minX is ink left of it, and maxY counts
    // upwards from the baseline.
    struct Placed {
        char32_t glyph;
        int pen;
        int minX, maxX, maxY;
    };

    // The pen moves by the plain advance of each glyph. No kerning or shaping enters, as no glyph
    // is shown its neighbour.
    std::vector<Placed> place(std::u16string_view stored) const {
        std::vector<Placed> placed;
        int pen = 0;
        for (const char32_t glyph : table_.toDrawn(stored)) {
            Placed p{glyph, pen, 0, 0, 0};
            int minY = 0, advance = 0;
            TTF_GlyphMetrics32(font_, glyph, &p.minX, &p.maxX, &minY, &p.maxY, &advance);
            placed.push_back(p);
            pen += advance;
        }
        return placed;
    }

    // The pen's travel over the whole line, which is also where a glyph stored right after
    // `stored` would start.
    int advanceOf(std::u16string_view stored) const {
        int advance = 0;
        for (const char32_t glyph : table_.toDrawn(stored)) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0, a = 0;
            TTF_GlyphMetrics32(font_, glyph, &minX, &maxX, &minY, &maxY, &a);
            advance += a;
        }
        return advance;
    }

    Bitmap draw(std::u16string_view stored) const {
        const auto placed = place(stored);
        // The picture begins as wide as the pen's travel and grows only for ink outside it. If the
        // first glyph has a minX of -2, `left` becomes -2, the picture gains two columns, and that
        // glyph is put at 0 - 2 + 2 = 0.
        int left = 0, right = advanceOf(stored);
        for (const auto& p : placed) {
            // A glyph without ink, such as a space, moves the pen but must not widen the picture;
            // it is skipped again when drawing.
            if (p.maxX > p.minX) {
                left = std::min(left, p.pen + p.minX);
                right = std::max(right, p.pen + p.maxX);
            }
        }
        Bitmap line(right - left, TTF_FontHeight(font_));
        for (const auto& p : placed) {
            if (p.maxX <= p.minX)
                continue;
            SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font_, p.glyph, {255, 255, 255, 255});
            // In this format alpha is the top byte of each 32-bit pixel whatever the machine's
            // byte order, so the shift by 24 below finds it.
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(drawn);
            // A glyph's picture starts at its pen position or at its ink, whichever is further
            // left, and has its baseline at the font's ascent or at its ink's top.
            const int x0 = p.pen + std::min(0, p.minX) - left;
            // Ink taller than the ascent makes the glyph's picture start above the line. With a
            // maxY of 20 and an ascent of 18, y0 is -2 and the top two rows are cut off by the
            // bounds test.
            const int y0 = -std::max(0, p.maxY - TTF_FontAscent(font_));
            for (int y = 0; y < argb->h; ++y) {
                for (int x = 0; x < argb->w; ++x) {
                    if (x0 + x < 0 || x0 + x >= line.width || y0 + y < 0 || y0 + y >= line.height)
                        continue;
                    // The pitch is in bytes and may be more than four times the width, so the row
                    // is found in bytes first and the column in pixels after.
                    const Uint32 pixel = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x];
                    std::uint8_t& alpha = line.pixel(x0 + x, y0 + y)[3];
                    // Where two glyphs overlap at a join, the stronger value stays. Adding them
                    // would darken the seam, and overwriting would let an empty edge wipe out ink.
                    alpha = std::max(alpha, static_cast<std::uint8_t>(pixel >> 24));
                }
            }
            SDL_FreeSurface(argb);
        }
        return line;
    }

  private:
    const text::GlyphTable& table_;
    TTF_Font* font_ = nullptr;
};

bool sameCoverage(const Bitmap& a, const Bitmap& b) {
    // The sizes are compared first, so the loops can use the bounds of `a` for both pictures.
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.alphaAt(x, y) != b.alphaAt(x, y))
                return false;
    return true;
}

// The shipped glyph-code lines in which a lam that joins forward stands right before, in
// drawn order, an alef that joins back: the font's own lam-alef ligature would match them.
std::vector<std::u16string> linesWithLamBeforeAlef(const text::Resources& resources,
                                                   const text::GlyphTable& table) {
    // U+0644 is lam. Its initial and medial forms are the two that reach on to a following letter;
    // a unit unknown to the table counts as no match.
    const auto isLamJoiningOn = [&](char16_t unit) {
        const auto* e = table.entry(unit);
        return e && e->letter == U"\u0644" &&
               (e->form == text::Form::Initial || e->form == text::Form::Medial);
    };
    // Accepts alef plain, with madda, and with hamza above or below. The size test comes before
    // letter[0] is read and also keeps out entries that stand for several letters.
    const auto isAlefJoiningBack = [&](char16_t unit) {
        const auto* e = table.entry(unit);
        return e && e->letter.size() == 1 &&
               std::u32string_view(U"\u0627\u0622\u0623\u0625").find(e->letter[0]) !=
                   std::u32string_view::npos &&
               e->form == text::Form::Final;
    };
    std::vector<std::u16string> found;
    for (const char* file : {"texts/buildings.tsv", "texts/crops.tsv", "texts/guide.txt",
                             "texts/story.txt", "texts/gift.txt", "texts/support.txt"}) {
        std::istringstream lines(resources.text(file));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');) {
                // Malformed text throws and fails the test, where a quiet repair could alter the
                // pairs being searched for.
                const auto stored = text::utf8ToUtf16(field, text::MalformedUtf8::Throw);
                // Written as i + 1 < size because size() - 1 would wrap round to a huge number for
                // an empty field.
                for (std::size_t i = 0; i + 1 < stored.size(); ++i) {
                    if (isLamJoiningOn(stored[i]) && isAlefJoiningBack(stored[i + 1])) {
                        found.push_back(stored);
                        // One pair is enough; going on would add the same field a second time.
                        break;
                    }
                }
            }
        }
    }
    return found;
}

TEST_F(FontsTest, GlyphCodeIsDrawnOneGlyphAtATimeSoNoFalseLigatureForms) {
    constexpr int SIZE = 24;
    const OneGlyphAtATime reference(*resources, *glyphs, SIZE);
    const auto lines = linesWithLamBeforeAlef(*resources, *glyphs);
    // Guards against an empty list, with which the loop below would pass without having drawn a
    // line.
    EXPECT_GE(lines.size(), 5u) << "the pickaxe, trash cans, vase, sheep and guide hold such pairs";
    for (const auto& line : lines) {
        SCOPED_TRACE(text::toUtf8(line));
        const Bitmap drawn = draw(line, "f_yekan", SIZE);
        // The whole-line drawing must equal the glyph-by-glyph one. A ligature would change both
        // the shapes and the width.
        EXPECT_TRUE(sameCoverage(drawn, reference.draw(line)));
        EXPECT_EQ(renderer.measure(line, TextStyle{"f_yekan", SIZE, false}).width, drawn.width);
    }

    // «خالی»: khah initial, alef final, lam initial, yeh final, stored in drawn order.
    const std::u16string khali = u"\u00C2\u00B2Ii";
    const Bitmap word = draw(khali, "f_yekan", SIZE);
    const Bitmap alef = reference.draw(u"I");
    // Stored order runs from left to right, so the alef starts where the pen stands after the two
    // units before it. Read from the right, the alef comes before the lam, which is why a lam-alef
    // ligature would be false here.
    const int alefAt = reference.advanceOf(u"\u00C2\u00B2");
    int alefInk = 0;
    for (int y = 0; y < alef.height; ++y) {
        for (int x = 0; x < alef.width; ++x) {
            if (alef.alphaAt(x, y) == 0)
                continue;
            ++alefInk;
            // At least as strong, not equal, because a joining neighbour may add coverage to the
            // same pixels.
            EXPECT_GE(word.alphaAt(alefAt + x, y), alef.alphaAt(x, y)) << "the alef at " << x;
        }
    }
    // Had the alef been drawn blank, the loop would have compared nothing; this shows that it did
    // not.
    EXPECT_GT(alefInk, 20);
    EXPECT_EQ(word.width, reference.advanceOf(khali)) << "four glyphs side by side, none merged";
}

TEST_F(FontsTest, BoldAndSizeChangeTheDrawing) {
    for (const std::string font : {"f_yekan", "Verdana"}) {
        SCOPED_TRACE(font);
        // f_yekan takes stored glyph code while Verdana takes ordinary text, so each font gets a
        // line of its own kind.
        const std::u16string text = font == "f_yekan" ? u"!S–Iw" : u"Golzar";
        const Bitmap regular = draw(text, font, 24), bold = draw(text, font, 24, true),
                     big = draw(text, font, 48);
        EXPECT_GT(inkOf(bold), inkOf(regular));
        // Doubling the size should about double the picture. Asking for more than one and a half
        // times leaves room for rounding and hinting: a height of 30 must grow past 45.
        EXPECT_GT(big.height, regular.height * 3 / 2);
        EXPECT_GT(big.width, regular.width * 3 / 2);
    }
}

TEST_F(FontsTest, UnknownFontIsAnErrorNamingIt) {
    EXPECT_TRUE(renderer.hasFont("f_yekan"));
    EXPECT_FALSE(renderer.hasFont("Times"));
    try {
        // An unknown name must throw and not fall back to another font, which would hide a
        // misspelt name.
        draw(u"abc", "Times");
        FAIL() << "drew with an unknown font";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Times\""), std::string::npos) << e.what();
    }
    // The same name works on the same renderer once it has been added, so the earlier failure must
    // not have been remembered.
    renderer.addDeviceFont("Times");
    EXPECT_GT(inkOf(draw(u"abc", "Times")), 0);
}

TEST_F(FontsTest, AnEmptyLineIsOneLineTall) {
    // The height must survive without any glyph to take it from, or an empty line would collapse
    // in a stacked text.
    const Bitmap b = draw(u"");
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, renderer.measure(u"x", TextStyle{"Verdana", 24, false}).height);
}

}  // namespace
