/*
 * Lays out one line of text and paints it as white pixels whose alpha holds the coverage. Both
 * measure and renderLine go through layout, which takes fonts from a cache and either cuts Unicode
 * text into direction runs and script pieces or places glyph codes one by one. Because renderLine
 * paints from the same layout, its bitmap has the size measure reports. A layout holds bare
 * pointers to fonts the cache owns, so it must be used up before the next layout call, which may
 * empty the cache.
 */
#include "platform/sdl/TtfTextRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/sdl/BidiRuns.h"
#include "text/GlyphTable.h"
#include "text/UnicodeText.h"

namespace platform::sdl {

namespace {

// Sizes come and go with zooming text; past this many open fonts the cache starts over.
constexpr std::size_t MAX_OPEN_FONTS = 48;

std::string_view latinFile(bool bold) {
    return bold ? LATIN_BOLD_FILE : LATIN_REGULAR_FILE;
}

enum class Script { Persian, Other, Neutral };

Script scriptOf(char32_t c) {
    // The joiners U+200C and U+200D are tested here because they also lie in the neutral range
    // U+2000 to U+206F below; as neutrals they could end up in a piece of the other font and lose
    // their effect on the Persian letters.
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF) || c == 0x200C || c == 0x200D) {
        return Script::Persian;
    }
    const bool neutral =
        c < 0x80 ? !std::isalnum(static_cast<int>(c)) : (c >= 0x2000 && c <= 0x206F) || c == 0x00A0;
    // ASCII letters and digits are Other, while the remaining ASCII characters are Neutral.
    return neutral ? Script::Neutral : Script::Other;
}

// Cuts a run where its script changes; spaces and punctuation stay with the text before them
// (or after them, at the start), so that a run keeps its shaping across words.
std::vector<std::pair<std::u32string, bool>> scriptPieces(const std::u32string& run) {
    // For "(abc, " followed by a Persian word, "(" waits in pending, joins "abc" when that piece
    // opens, and ", " is appended to it; the Persian word then opens a second piece.
    std::vector<std::pair<std::u32string, bool>> pieces;  // text, Persian
    std::u32string pending;
    for (char32_t c : run) {
        const Script s = scriptOf(c);
        if (s == Script::Neutral) {
            (pieces.empty() ? pending : pieces.back().first).push_back(c);
            continue;
        }
        const bool persian = s == Script::Persian;
        if (pieces.empty() || pieces.back().second != persian)
            pieces.push_back({{}, persian});
        pieces.back().first += pending;
        pending.clear();
        pieces.back().first.push_back(c);
    }
    // Something is left here only when the whole run was neutral, so it becomes a single piece
    // marked not Persian.
    if (!pending.empty())
        pieces.push_back({pending, false});
    return pieces;
}

constexpr SDL_Color WHITE{255, 255, 255, 255};

// Takes SDL_ttf's picture of white text (freeing it) into the bitmap's alpha at (left, top),
// at most `width` columns of it; where pictures overlap the stronger coverage wins, so the
// joining strokes of neighbouring glyphs do not darken where they meet.
void addCoverage(Bitmap& bitmap, SDL_Surface* drawn, int left, int top, int width) {
    // The fixed format puts alpha in the top byte of each pixel, which the shift by 24 below
    // relies on.
    SDL_Surface* argb =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed drawing and a failed conversion both reach the
    // check below.
    SDL_FreeSurface(drawn);
    if (!argb)
        throw std::runtime_error(std::string("cannot draw text: ") + TTF_GetError());
    const int w = std::min(argb->w, width);
    for (int y = 0; y < argb->h; ++y) {
        if (y + top < 0 || y + top >= bitmap.height)
            continue;
        // Rows are stepped by pitch, since a surface may pad them beyond its width.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        // Columns left of the bitmap are skipped: with left = -3 the copy starts at column 3.
        for (int col = std::max(0, -left); col < w && left + col < bitmap.width; ++col) {
            std::uint8_t& alpha = bitmap.pixel(left + col, y + top)[3];
            alpha = std::max(alpha, static_cast<std::uint8_t>(row[col] >> 24));
        }
    }
    SDL_FreeSurface(argb);
}

}  // namespace

TtfTextRenderer::TtfTextRenderer(const text::Resources& resources, const text::GlyphTable* glyphs)
    : resources_(resources),
      glyphs_(glyphs),
      deviceFonts_(DEVICE_FONT_NAMES.begin(), DEVICE_FONT_NAMES.end()) {
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

TtfTextRenderer::~TtfTextRenderer() {
    // Members are destroyed only after this body, so without the explicit clear the fonts would be
    // closed after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
}

std::string_view TtfTextRenderer::persianFile(bool bold) {
    return bold ? PERSIAN_BOLD_FILE : PERSIAN_REGULAR_FILE;
}

void TtfTextRenderer::addDeviceFont(std::string name) {
    deviceFonts_.insert(std::move(name));
}

bool TtfTextRenderer::hasFont(std::string_view name) const {
    return name == GLYPH_CODE_FONT || deviceFonts_.find(name) != deviceFonts_.end();
}

const text::GlyphTable& TtfTextRenderer::glyphs() {
    if (glyphs_)
        return *glyphs_;
    if (!ownGlyphs_)
        ownGlyphs_ = text::GlyphTable::parse(resources_.text(GLYPH_TABLE_FILE));
    return *ownGlyphs_;
}

TTF_Font* TtfTextRenderer::font(std::string_view file, int pixels, Direction direction) {
    // Direction is part of the key because it is set on the font object itself; one file at one
    // size can therefore be open twice.
    auto key = std::make_tuple(std::string(file), pixels, direction);
    if (const auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    const text::Bytes data = resources_.get(file);
    // The argument 1 makes SDL_ttf close the stream, even when opening fails.
    TTF_Font* opened =
        TTF_OpenFontRW(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())), 1, pixels);
    if (!opened) {
        throw std::runtime_error("cannot open font " + std::string(file) + ": " + TTF_GetError());
    }
    if (direction == Direction::RightToLeft) {
        TTF_SetFontDirection(opened, TTF_DIRECTION_RTL);
        if (file == PERSIAN_REGULAR_FILE || file == PERSIAN_BOLD_FILE)
            TTF_SetFontScriptName(opened, "Arab");
    }
    return fonts_.emplace(std::move(key), opened).first->second.get();
}

TtfTextRenderer::Layout TtfTextRenderer::layout(std::u16string_view line, const TextStyle& style) {
    if (!hasFont(style.font))
        throw std::runtime_error("unknown font \"" + style.font + "\"");
    // Pieces point into the cache, so it is only ever emptied here, before a layout.
    if (fonts_.size() > MAX_OPEN_FONTS)
        fonts_.clear();
    Layout out;
    if (style.font == GLYPH_CODE_FONT) {
        layoutGlyphCode(line, style, out);
    } else {
        layoutUnicode(line, style, out);
    }
    // Ascent and depth are maximised separately so that fonts share a baseline: 20 above and 5
    // below with 18 above and 7 below give an ascent of 20 and a height of 27.
    int ascent = 0, below = 0;
    for (TTF_Font* f : out.lineFonts) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        below = std::max(below, TTF_FontHeight(f) - TTF_FontAscent(f));
    }
    out.metrics.ascent = ascent;
    out.metrics.height = ascent + below;
    for (auto& piece : out.pieces) {
        int h = 0;
        if (!piece.utf8.empty() &&
            TTF_SizeUTF8(piece.font, piece.utf8.c_str(), &piece.width, &h) != 0) {
            throw std::runtime_error(std::string("cannot measure text: ") + TTF_GetError());
        }
        // Glyph code produces no pieces, so the width layoutGlyphCode has set stays as it is.
        out.metrics.width += piece.width;
    }
    return out;
}

void TtfTextRenderer::layoutUnicode(std::u16string_view line, const TextStyle& style, Layout& out) {
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size)));
    const auto persian = persianFile(style.bold);
    const auto latin = latinFile(style.bold);
    // Both fonts count towards the height whatever the text holds, so lines of one size and weight
    // are equally tall in either script.
    out.lineFonts = {font(persian, pixels, Direction::Default),
                     font(latin, pixels, Direction::Default)};
    for (const auto& run : visualRuns(text::toUtf32(line))) {
        const Direction direction = run.rightToLeft ? Direction::RightToLeft : Direction::Default;
        auto pieces = scriptPieces(run.text);
        // A right-to-left run is read from the right, so its pieces stand in reverse.
        if (run.rightToLeft)
            std::reverse(pieces.begin(), pieces.end());
        for (const auto& [text, isPersian] : pieces) {
            // A right-to-left run of nothing but spaces or punctuation arrives as one piece marked
            // not Persian; the second condition still gives it the Persian font.
            const bool persianFont = isPersian || (run.rightToLeft && pieces.size() == 1);
            out.pieces.push_back(
                {font(persianFont ? persian : latin, pixels, direction), text::toUtf8(text)});
        }
    }
}

LineMetrics TtfTextRenderer::measure(std::u16string_view line, const TextStyle& style) {
    return layout(line, style).metrics;
}

Bitmap TtfTextRenderer::renderLine(std::u16string_view line, const TextStyle& style) {
    const Layout l = layout(line, style);
    Bitmap bitmap(l.metrics.width, l.metrics.height);
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4) {
        // Transparent pixels are made white too, so alpha alone carries the shape of the text.
        bitmap.rgba[i] = bitmap.rgba[i + 1] = bitmap.rgba[i + 2] = 255;
    }
    int x = 0;
    for (const auto& piece : l.pieces) {
        // SDL_ttf reports an error for text of zero width, which addCoverage would turn into an
        // exception.
        if (piece.width == 0)
            continue;
        // Lowers a font with a smaller ascent onto the common baseline: 20 for the line and 18 for
        // the font give top = 2.
        const int top = l.metrics.ascent - TTF_FontAscent(piece.font);
        addCoverage(bitmap, TTF_RenderUTF8_Blended(piece.font, piece.utf8.c_str(), WHITE), x, top,
                    piece.width);
        x += piece.width;
    }
    for (const auto& glyph : l.glyphs) {
        // The line has a single font here, so the ascents cancel and top equals glyph.top, which
        // is zero or negative; addCoverage drops the rows that rise above the bitmap.
        const int top = l.metrics.ascent - TTF_FontAscent(glyph.font) + glyph.top;
        // A glyph may run on to the bitmap's right edge, overlapping its neighbours, whereas a
        // piece is cut at its measured width.
        addCoverage(bitmap,
                    TTF_RenderGlyph32_Blended(glyph.font, static_cast<Uint32>(glyph.code), WHITE),
                    glyph.left, top, bitmap.width - glyph.left);
    }
    return bitmap;
}

}  // namespace platform::sdl
