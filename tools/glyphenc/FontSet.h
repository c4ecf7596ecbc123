#pragma once
// The game font in each size and weight asked for, all drawn by one platform text renderer.

#include <map>
#include <memory>
#include <utility>

#include "GameFont.h"
#include "platform/sdl/TtfTextRenderer.h"
#include "text/GlyphTable.h"
#include "text/Resources.h"

namespace glyphcode {

class FontSet {
  public:
    // `resources` holds the font files ("fonts/Vazirmatn-Regular.ttf", "-Bold.ttf"); it and
    // the table must outlive the set.
    FontSet(const text::Resources& resources, const text::GlyphTable& table);

    const GameFont& get(int size, bool bold);
    platform::TextRenderer& renderer() { return renderer_; }

  private:
    platform::sdl::TtfTextRenderer renderer_;
    std::map<std::pair<int, bool>, std::unique_ptr<GameFont>> fonts_;
};

}  // namespace glyphcode
