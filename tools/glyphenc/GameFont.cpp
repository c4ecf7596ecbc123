#include "GameFont.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

#include "Utf.h"

namespace glyphcode {

namespace {

// SDL_ttf stays initialised while any font is open; TTF_Init and TTF_Quit count.
struct TtfLibrary {
    TtfLibrary() {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

std::vector<std::u32string_view> lines(std::u32string_view text) {
    std::vector<std::u32string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto nl = text.find(U'\n', start);
        out.push_back(text.substr(start, nl - start));
        if (nl == std::u32string_view::npos)
            return out;
        start = nl + 1;
    }
}

}  // namespace

struct GameFont::Handle {
    TtfLibrary library;
    TTF_Font* font = nullptr;
    ~Handle() {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
};

GameFont::GameFont(platform::Bytes fontBytes, int size, const platform::glyph::GlyphTable& table)
    : handle_(std::make_unique<Handle>()), table_(table) {
    SDL_RWops* rw = SDL_RWFromConstMem(fontBytes.data(), static_cast<int>(fontBytes.size()));
    handle_->font = rw == nullptr ? nullptr : TTF_OpenFontRW(rw, 1, size);
    if (handle_->font == nullptr) {
        throw std::runtime_error(std::string("cannot open the game font: ") + TTF_GetError());
    }
}

GameFont::~GameFont() = default;

int GameFont::lineHeight() const {
    return TTF_FontLineSkip(handle_->font);
}

bool GameFont::hasGlyph(char32_t c) const {
    return TTF_GlyphIsProvided32(handle_->font, static_cast<Uint32>(c)) != 0;
}

int GameFont::lineWidth(std::u32string_view drawn) const {
    if (drawn.empty())
        return 0;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(handle_->font, codePointsToUtf8(drawn).c_str(), &width, &height) != 0) {
        throw std::runtime_error(std::string("TTF_SizeUTF8: ") + TTF_GetError());
    }
    return width;
}

TextSize GameFont::measure(std::u16string_view stored) const {
    TextSize size;
    const std::u32string drawn = table_.toDrawn(stored);
    for (const auto line : lines(drawn)) {
        size.width = std::max(size.width, lineWidth(line));
        ++size.lines;
    }
    size.height = size.lines * lineHeight();
    return size;
}

RgbaImage GameFont::render(std::u16string_view stored) const {
    const TextSize size = measure(stored);
    RgbaImage image{std::max(size.width, 1), std::max(size.height, 1), {}};
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    const std::u32string drawn = table_.toDrawn(stored);
    int top = 0;
    for (const auto line : lines(drawn)) {
        if (!line.empty()) {
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(
                handle_->font, codePointsToUtf8(line).c_str(), SDL_Color{255, 255, 255, 255});
            if (rendered == nullptr) {
                throw std::runtime_error(std::string("TTF_RenderUTF8_Blended: ") + TTF_GetError());
            }
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            if (argb == nullptr)
                throw std::runtime_error(SDL_GetError());
            const int left = image.width - argb->w;
            for (int y = 0; y < argb->h && top + y < image.height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) {
                    if (left + x < 0)
                        continue;
                    image.pixels[static_cast<std::size_t>(top + y) * image.width + left + x] =
                        row[x];
                }
            }
            SDL_FreeSurface(argb);
        }
        top += lineHeight();
    }
    return image;
}

void savePng(const RgbaImage& image, const std::filesystem::path& path) {
    std::vector<std::uint32_t> pixels = image.pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        throw std::runtime_error(SDL_GetError());
    const int rc = IMG_SavePNG(surface, path.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0)
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

}  // namespace glyphcode
