#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::sdl {

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

Bitmap SdlImageDecoder::decode(std::span<const std::uint8_t> bytes, std::string_view what) const {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface rgba(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!rgba)
        throw std::runtime_error("texture " + std::string(what) +
                                 ": cannot decode: " + IMG_GetError());
    // Pictures with alpha arrive as RGBA already; only the others are converted, and the
    // original goes before the copy is made, so a big sheet is held twice at most.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba.reset(SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba)
            throw std::runtime_error("texture " + std::string(what) +
                                     ": cannot convert: " + SDL_GetError());
    }
    Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.pixel(0, y), src + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return out;
}

void SdlImageDecoder::threadEnding() const {
    SDL_TLSCleanup();
}

}  // namespace platform::sdl
