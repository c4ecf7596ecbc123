/*
 * Builds each font on first request and keeps it, so returned references stay valid as the map
 * grows.
 */
#include "FontSet.h"

namespace glyphcode {

FontSet::FontSet(const text::Resources& resources, const text::GlyphTable& table)
    : renderer_(resources, &table) {}

const GameFont& FontSet::get(int size, bool bold) {
    auto& font = fonts_[{size, bold}];
    if (!font)
        font = std::make_unique<GameFont>(renderer_, size, bold);
    return *font;
}

}  // namespace glyphcode
