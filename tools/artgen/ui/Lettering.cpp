/*
 * Turns a Lettering into glyph outlines on a canvas, stroking the rim first and filling the ink
 * over it. The text is encoded through the glyph table, mapped to the forms to draw and converted
 * to UTF-8 before cairo sees it. The table and the font face are built on first use and then
 * shared by later calls; if building one throws, the next call tries again. Font work runs under
 * one mutex, while encoding happens before it is taken.
 */
#include "ui/Lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "GlyphCodec.h"
#include "core/Paint.h"
#include "text/GlyphTable.h"
#include "text/UnicodeText.h"

namespace artgen::ui {

namespace {

std::mutex& fontMutex() {
    static std::mutex m;
    return m;
}

const text::GlyphTable& glyphTable() {
    static const text::GlyphTable table = [] {
        std::ifstream in(ARTGEN_UI_GLYPH_TABLE, std::ios::binary);
        if (!in) {
            throw std::runtime_error(std::string(ARTGEN_UI_GLYPH_TABLE) + ": cannot read");
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text::GlyphTable::parse(text.str());
    }();
    return table;
}

// The font face, made once. FreeType's library stays for the program's life: cairo may still
// release its faces while the program exits.
cairo_font_face_t* gameFace() {
    static cairo_font_face_t* face = [] {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("cannot start FreeType");
        }
        FT_Face ft = nullptr;
        if (FT_New_Face(library, ARTGEN_UI_FONT, 0, &ft) != 0) {
            throw std::runtime_error(std::string(ARTGEN_UI_FONT) + ": cannot load the font");
        }
        cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(ft, 0);
        // Cairo identifies user data by the key's address, so the key must be static.
        static const cairo_user_data_key_t key{};
        // Cairo does not own the FT_Face it is given; this ties its release to the destruction of
        // the cairo face.
        cairo_font_face_set_user_data(f, &key, ft,
                                      [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
        return f;
    }();
    return face;
}

}  // namespace

double drawLettering(Canvas& c, const Lettering& l, double x, double baseline, Align align) {
    const text::GlyphTable& table = glyphTable();
    const std::u16string stored = glyphcode::GlyphCodec(table).encode(l.text);
    // Presentation forms in stored (visual) order: cairo only maps them to glyphs, which is
    // all that is wanted here.
    const std::string drawn = text::toUtf8(table.toDrawn(stored));

    // Held until return, because every caller shares one FT_Face, which must not be used by two
    // threads at once.
    std::lock_guard<std::mutex> lock(fontMutex());
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_font_face(cr, gameFace());
    cairo_set_font_size(cr, l.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, drawn.c_str(), &extents);
    // The advance includes the glyphs' side spacing but not the rim, so a rim can reach past the
    // returned width.
    double width = extents.x_advance;
    // Centred at x 300, a width of 200 starts at 200; right-aligned, it starts at 100.
    double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    cairo_new_path(cr);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, drawn.c_str());
    if (l.outline > 0) {
        setColour(cr, l.rim);
        // A stroke straddles the path and the ink covers its inner half: outline 5 strokes 10 wide
        // and leaves 5 showing.
        cairo_set_line_width(cr, l.outline * 2);
        cairo_stroke_preserve(cr);
    }
    fill(cr, l.ink);
    cairo_restore(cr);
    return width;
}

}  // namespace artgen::ui
