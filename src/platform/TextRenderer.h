#pragma once
// Turns one line of text into a picture in a named font. The scene's text fields do the
// layout (lines, alignment, fitting) and tint the white glyphs with their colour.

#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Resources.h"

namespace platform {

struct TextStyle {
    std::string font;  // "f_yekan" (glyph code) or a device font name such as "Verdana"
    float size = 12;   // pixels
    bool bold = false;
};

struct LineMetrics {
    int width = 0;
    int height = 0;  // the font's line height
    int ascent = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;
    virtual bool hasFont(std::string_view name) const = 0;
    // Throws std::runtime_error naming an unknown font.
    virtual LineMetrics measure(std::u16string_view line, const TextStyle& style) = 0;
    // White glyphs whose alpha is their coverage, line-height tall.
    virtual Bitmap renderLine(std::u16string_view line, const TextStyle& style) = 0;
};

}  // namespace platform
