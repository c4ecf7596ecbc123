// Prints one pixel of a PNG as "R G B A" (decimal), so the end-to-end script can check what
// the program drew. Exit code 1 with the reason when the file or the position is bad.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

bool whole(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    int x = 0, y = 0;
    if (argc != 4 || !whole(argv[2], x) || !whole(argv[3], y)) {
        std::fprintf(stderr, "usage: png_pixel FILE.png X Y\n");
        return 1;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_pixel: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
        std::fprintf(stderr, "png_pixel: %s has no pixel %d,%d\n", argv[1], x, y);
        SDL_FreeSurface(rgba);
        return 1;
    }
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    std::printf("%d %d %d %d\n", p[0], p[1], p[2], p[3]);
    SDL_FreeSurface(rgba);
    return 0;
}
