#pragma once
// What the text tests share: the generated assets, the game's glyph table and codec, the fonts.

#include <string>
#include <string_view>

#include "FontSet.h"
#include "GlyphCodec.h"
#include "text/GlyphTable.h"
#include "text/Resources.h"

namespace texttest {

const text::Resources& generated();
const text::GlyphTable& table();
const glyphcode::GlyphCodec& codec();
glyphcode::FontSet& fonts();

std::u32string persian(std::string_view utf8);
std::string utf8(std::u32string_view text);
// "\n" written as a backslash and an n in fixture files.
std::string unescapeLineBreaks(std::string_view field);

}  // namespace texttest
