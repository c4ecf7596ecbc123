#pragma once
// The game font in each size and weight asked for, opened once each.

#include <map>
#include <memory>
#include <utility>

#include "GameFont.h"

namespace glyphcode {

class FontSet {
  public:
    // The bytes must outlive the set.
    FontSet(platform::Bytes regular, platform::Bytes bold,
            const platform::glyph::GlyphTable& table);

    const GameFont& get(int size, bool bold);

  private:
    platform::Bytes regular_;
    platform::Bytes bold_;
    const platform::glyph::GlyphTable& table_;
    std::map<std::pair<int, bool>, std::unique_ptr<GameFont>> fonts_;
};

}  // namespace glyphcode
