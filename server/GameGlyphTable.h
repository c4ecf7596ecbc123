#pragma once
// The game's glyph-code table, built into the server so that it can check a news line
// against the letters the game can draw.

#include "text/GlyphTable.h"

namespace server {

const text::GlyphTable& gameGlyphTable();

}  // namespace server
