/*
 * Reads a picture's size from fixed offsets in the PNG header, or has SDL_image decode the whole
 * picture and copies the pixels into a Bitmap. Both ways report failure by throwing
 * std::runtime_error with the caller's name for the picture.
 */
#include "scene/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace scene {

namespace {
constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Frees a surface on every way out of decodePng, throws included.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// PNG stores the high byte first: 00 00 01 02 gives 258. Each byte is widened before the shift, so
// the top one cannot run into the sign bit of an int.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}
}  // namespace

std::pair<int, int> pngSize(std::span<const std::uint8_t> bytes, std::string_view what) {
    // 24 bytes reach the end of the height: signature 8, chunk length 4, chunk name 4, width 4,
    // height 4. The length is tested first so that the comparisons stay inside the data.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), PNG_SIGNATURE, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw std::runtime_error("texture " + std::string(what) + ": not a PNG picture");
    const std::uint32_t w = bigEndian32(bytes.data() + 16), h = bigEndian32(bytes.data() + 20);
    // Sides from 1 to 32768 pass, which also fits the casts to int.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15)
        throw std::runtime_error("texture " + std::string(what) + ": bad PNG size " +
                                 std::to_string(w) + "x" + std::to_string(h));
    return {static_cast<int>(w), static_cast<int>(h)};
}

platform::Bitmap decodePng(std::span<const std::uint8_t> bytes, std::string_view what) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw over to IMG_Load_RW, which closes it even when loading fails.
    Surface loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded)
        throw std::runtime_error("texture " + std::string(what) +
                                 ": cannot decode: " + IMG_GetError());
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        throw std::runtime_error("texture " + std::string(what) +
                                 ": cannot convert: " + SDL_GetError());
    platform::Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row because pitch may be larger than width * 4; one block copy would carry the
    // padding along and skew the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixel(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return out;
}

}  // namespace scene
