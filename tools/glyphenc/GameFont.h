#pragma once
// The game font "f_yekan" at one size and weight, for whole texts: lines split at "\n",
// each drawn by the platform's text renderer exactly as the game's labels draw them.

#include <filesystem>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/TextRenderer.h"

namespace glyphcode {

struct TextSize {
    int width = 0;
    int height = 0;
    int lines = 0;
};

class GameFont {
  public:
    // The renderer must outlive the font.
    GameFont(platform::TextRenderer& renderer, int size, bool bold);

    int lineHeight() const;
    // Widest line and the lines' total height.
    TextSize measure(std::u16string_view stored) const;
    // White coverage; each line aligned to the right, as the game's texts mostly are.
    platform::Bitmap render(std::u16string_view stored) const;

  private:
    platform::TextRenderer& renderer_;
    platform::TextStyle style_;
};

// Throws std::runtime_error naming the file when it cannot be written.
void savePng(const platform::Bitmap& image, const std::filesystem::path& path);

}  // namespace glyphcode
