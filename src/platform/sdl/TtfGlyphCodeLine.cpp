#include <algorithm>
#include <cmath>

#include "platform/sdl/TtfTextRenderer.h"
#include "text/GlyphTable.h"
#include "text/UnicodeText.h"

namespace platform::sdl {

// The stored text is already in the order and forms it shows: it is drawn as it is, on a font
// object of default direction (a right-to-left one would reverse it) with no shaping to undo.
void TtfTextRenderer::layoutGlyphCode(std::u16string_view line, const TextStyle& style,
                                      Layout& out) {
    const int pixels = std::max(1, static_cast<int>(std::lround(style.size)));
    TTF_Font* f = font(persianFile(style.bold), pixels, Direction::Default);
    out.lineFonts = {f};
    out.pieces.push_back({f, text::toUtf8(glyphs().toDrawn(line))});
}

}  // namespace platform::sdl
