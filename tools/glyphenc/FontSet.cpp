#include "FontSet.h"

namespace glyphcode {

FontSet::FontSet(platform::Bytes regular, platform::Bytes bold,
                 const platform::glyph::GlyphTable& table)
    : regular_(regular), bold_(bold), table_(table) {}

const GameFont& FontSet::get(int size, bool bold) {
    auto& font = fonts_[{size, bold}];
    if (!font)
        font = std::make_unique<GameFont>(bold ? bold_ : regular_, size, table_);
    return *font;
}

}  // namespace glyphcode
