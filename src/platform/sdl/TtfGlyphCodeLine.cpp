#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/sdl/TtfTextRenderer.h"
#include "text/GlyphTable.h"

namespace platform::sdl {

// The stored text is already in the order and forms it shows. Handed to the font engine as a
// string, the font's ligature features would still merge neighbours (an initial lam before a
// final alef becomes lam-alef), so each glyph is placed by its own metrics and drawn alone, on
// a font object of default direction (a right-to-left one would reverse the line).
void TtfTextRenderer::layoutGlyphCode(std::u16string_view line, const TextStyle& style,
                                      Layout& out) {
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size)));
    TTF_Font* f = font(persianFile(style.bold), pixels, Direction::Default);
    out.lineFonts = {f};
    const int ascent = TTF_FontAscent(f);
    // Ink may reach left of the first pen position or past the last advance: the picture
    // grows to hold it, as SDL_ttf's own strings do.
    int pen = 0, inkLeft = 0, inkRight = 0;
    for (const char32_t code : glyphs().toDrawn(line)) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(f, code, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
            throw std::runtime_error(std::string("cannot measure glyph ") + name + ": " +
                                     TTF_GetError());
        }
        if (maxX > minX) {
            // SDL_ttf puts a glyph's origin at the left edge of its picture unless the ink
            // starts left of it, and its baseline at the font's ascent unless the ink rises
            // above that.
            out.glyphs.push_back({f, code, pen + std::min(0, minX), -std::max(0, maxY - ascent)});
            inkLeft = std::min(inkLeft, pen + minX);
            inkRight = std::max(inkRight, pen + maxX);
        }
        pen += advance;
    }
    for (auto& g : out.glyphs)
        g.left -= inkLeft;
    out.metrics.width = std::max(pen, inkRight) - inkLeft;
}

}  // namespace platform::sdl
