#pragma once
// The game font "f_yekan" as the tools and tests see it: Vazirmatn at one size, drawing
// stored glyph-code text left to right as stored, the way the game's labels do.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/glyph/GlyphTable.h"

namespace glyphcode {

struct TextSize {
    int width = 0;
    int height = 0;
    int lines = 0;
};

// White-on-transparent RGBA pixels, row by row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
};

class GameFont {
  public:
    // `fontBytes` must outlive the font (resources and mapped files do).
    GameFont(platform::Bytes fontBytes, int size, const platform::glyph::GlyphTable& table);
    ~GameFont();
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;

    int lineHeight() const;
    bool hasGlyph(char32_t c) const;
    // Widest line and the lines' total height; "\n" breaks lines.
    TextSize measure(std::u16string_view stored) const;
    // Each line drawn in order, aligned to the right as the game's texts mostly are.
    RgbaImage render(std::u16string_view stored) const;
    // `drawn` is already mapped through the table (see GlyphTable::toDrawn).
    int lineWidth(std::u32string_view drawn) const;

  private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    const platform::glyph::GlyphTable& table_;
};

// Throws std::runtime_error naming the file when it cannot be written.
void savePng(const RgbaImage& image, const std::filesystem::path& path);

}  // namespace glyphcode
