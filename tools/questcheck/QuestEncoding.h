#pragma once
// The shipped quest file: the source with every cue and line put into the glyph code, line
// breaks written back as "newline".

#include <string>
#include <string_view>

#include "GlyphCodec.h"

namespace questcheck {

// Throws glyphcode::EncodeError naming the text that cannot be encoded.
std::string encodeQuestFile(std::string_view sourceXml, const glyphcode::GlyphCodec& codec);

// A stored text as the file carries it: each line's code units as UTF-8, joined by "newline".
std::string storedFileText(std::u16string_view stored);

}  // namespace questcheck
