#pragma once
// Turns one line of text into a picture in a named font. The scene's text fields do the
// layout (lines, alignment, fitting) and tint the white glyphs with their colour.

#include <array>
#include <string>
#include <string_view>

#include "platform/Bitmap.h"
#include "text/GlyphTable.h"
#include "text/Resources.h"

namespace platform {

// The embedded files the fonts draw with.
inline constexpr std::string_view PERSIAN_REGULAR_FILE = "fonts/Vazirmatn-Regular.ttf";
inline constexpr std::string_view PERSIAN_BOLD_FILE = "fonts/Vazirmatn-Bold.ttf";
inline constexpr std::string_view LATIN_REGULAR_FILE = "fonts/DejaVuSans.ttf";
inline constexpr std::string_view LATIN_BOLD_FILE = "fonts/DejaVuSans-Bold.ttf";
inline constexpr std::string_view GLYPH_TABLE_FILE = text::GLYPH_TABLE_RESOURCE;

// The font of the game's own texts: each stored code unit is one Persian letter form.
inline constexpr std::string_view GLYPH_CODE_FONT = "f_yekan";
inline constexpr std::array GLYPH_CODE_FONT_FILES = {GLYPH_TABLE_FILE, PERSIAN_REGULAR_FILE,
                                                     PERSIAN_BOLD_FILE};

// The device fonts the game's texts ask for by name; all draw Unicode text alike, Persian in
// the Persian files and everything else in the Latin ones.
inline constexpr std::array<std::string_view, 3> DEVICE_FONT_NAMES = {"Comic Sans MS", "Arial",
                                                                      "Verdana"};
inline constexpr std::array DEVICE_FONT_FILES = {PERSIAN_REGULAR_FILE, PERSIAN_BOLD_FILE,
                                                 LATIN_REGULAR_FILE, LATIN_BOLD_FILE};

struct TextStyle {
    std::string font;  // GLYPH_CODE_FONT or one of DEVICE_FONT_NAMES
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
