/*
 * Lays out text of several lines by asking the platform renderer about one line at a time. render
 * calls measure first to size the bitmap, then splits the text again and stacks the drawn lines
 * downwards, so both must divide the text alike. savePng writes a bitmap out through SDL_image.
 */
#include "GameFont.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Lines.h"

namespace glyphcode {

GameFont::GameFont(platform::TextRenderer& renderer, int size, bool bold)
    : renderer_(renderer),
      style_{std::string(platform::GLYPH_CODE_FONT), static_cast<float>(size), bold} {}

int GameFont::lineHeight() const {
    return renderer_.measure(u"", style_).height;
}

TextSize GameFont::measure(std::u16string_view stored) const {
    TextSize size;
    for (const auto line : splitLines(stored)) {
        const auto metrics = renderer_.measure(line, style_);
        size.width = std::max(size.width, metrics.width);
        size.height += metrics.height;
        ++size.lines;
    }
    return size;
}

platform::Bitmap GameFont::render(std::u16string_view stored) const {
    const TextSize size = measure(stored);
    // At least one pixel each way, so a text without extent still gives a bitmap with pixels.
    platform::Bitmap image(std::max(size.width, 1), std::max(size.height, 1));
    int top = 0;
    for (const auto line : splitLines(stored)) {
        const platform::Bitmap drawn = renderer_.renderLine(line, style_);
        // With a widest line of 200, a line of 150 starts at 50.
        const int left = image.width - drawn.width;
        for (int y = 0; y < drawn.height && top + y < image.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                std::copy_n(drawn.pixel(x, y), 4, image.pixel(left + x, top + y));
            }
        }
        top += drawn.height;
    }
    return image;
}

void savePng(const platform::Bitmap& image, const std::filesystem::path& path) {
    // SDL wants a writable pointer and does not copy the pixels, so this copy must outlive the
    // surface.
    std::vector<std::uint8_t> pixels = image.rgba;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw std::runtime_error(SDL_GetError());
    const int rc = IMG_SavePNG(surface, path.string().c_str());
    // Freed before the result is checked, so the throw below does not leak it.
    SDL_FreeSurface(surface);
    if (rc != 0)
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

}  // namespace glyphcode
