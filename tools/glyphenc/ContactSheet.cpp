#include "ContactSheet.h"

#include <algorithm>

namespace glyphcode {

namespace {

constexpr int SHEET_WIDTH = 1150;  // a name and its description side by side
constexpr int PAGE_HEIGHT = 1200;
constexpr int GAP = 12;
constexpr std::uint32_t BACKGROUND = 0xFFFEE0B7;  // the band colour the texts sit on
constexpr std::uint32_t INK = 0xFF000000;
constexpr std::uint32_t OUTLINE = 0xFF9A8A70;
constexpr std::uint32_t OVERFLOW_OUTLINE = 0xFFFF0000;

struct Canvas {
    RgbaImage image;

    void fill(int x, int y, int w, int h, std::uint32_t colour) {
        for (int row = std::max(y, 0); row < std::min(y + h, image.height); ++row) {
            for (int col = std::max(x, 0); col < std::min(x + w, image.width); ++col) {
                image.pixels[static_cast<std::size_t>(row) * image.width + col] = colour;
            }
        }
    }

    void outline(int x, int y, int w, int h, std::uint32_t colour) {
        fill(x - 1, y - 1, w + 2, 1, colour);
        fill(x - 1, y + h, w + 2, 1, colour);
        fill(x - 1, y, 1, h, colour);
        fill(x + w, y, 1, h, colour);
    }

    // Blends the coverage of white glyphs as ink.
    void ink(const RgbaImage& glyphs, int x, int y) {
        for (int row = 0; row < glyphs.height; ++row) {
            for (int col = 0; col < glyphs.width; ++col) {
                const int tx = x + col;
                const int ty = y + row;
                if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height)
                    continue;
                const std::uint32_t a =
                    glyphs.pixels[static_cast<std::size_t>(row) * glyphs.width + col] >> 24;
                auto& dst = image.pixels[static_cast<std::size_t>(ty) * image.width + tx];
                std::uint32_t out = 0xFF000000;
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t d = (dst >> shift) & 0xFF;
                    const std::uint32_t s = (INK >> shift) & 0xFF;
                    out |= ((s * a + d * (255 - a)) / 255) << shift;
                }
                dst = out;
            }
        }
    }
};

}  // namespace

bool fits(const GameFont& font, const PlacedText& text) {
    const TextSize size = font.measure(text.stored);
    return size.width <= text.box.width && size.lines <= linesThatFit(text.box, font.lineHeight());
}

std::vector<std::filesystem::path> writeContactSheet(const std::vector<PlacedText>& texts,
                                                     const FontFor& fontFor,
                                                     const std::filesystem::path& png,
                                                     std::ostream& legend) {
    struct Slot {
        std::size_t page;
        int x, y;
    };
    std::vector<Slot> slots;
    std::vector<int> pageHeights{0};
    int x = GAP;
    int y = GAP;
    int shelf = 0;
    for (const auto& text : texts) {
        const GameFont& font = fontFor(text.box.fontSize, text.box.bold);
        const TextSize size = font.measure(text.stored);
        const int w = std::max(text.box.width, size.width);
        const int h = std::max({text.box.height, size.height, font.lineHeight()});
        if (x + w + GAP > SHEET_WIDTH && x > GAP) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        if (y + h + GAP > PAGE_HEIGHT && y > GAP) {
            pageHeights.push_back(0);
            y = GAP;
        }
        slots.push_back({pageHeights.size() - 1, x, y});
        x += w + GAP;
        shelf = std::max(shelf, h);
        pageHeights.back() = std::max(pageHeights.back(), y + shelf + GAP);
    }

    std::vector<Canvas> pages;
    for (const int height : pageHeights) {
        pages.push_back({{SHEET_WIDTH, height, {}}});
        pages.back().image.pixels.assign(static_cast<std::size_t>(SHEET_WIDTH) * height,
                                         BACKGROUND);
    }
    std::vector<std::filesystem::path> files;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        auto file = png;
        if (pages.size() > 1) {
            file.replace_filename(png.stem().string() + "-" + std::to_string(p + 1) +
                                  png.extension().string());
        }
        files.push_back(file);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& text = texts[i];
        const auto& slot = slots[i];
        Canvas& canvas = pages[slot.page];
        const GameFont& font = fontFor(text.box.fontSize, text.box.bold);
        const bool ok = fits(font, text);
        canvas.outline(slot.x, slot.y, text.box.width, text.box.height,
                       ok ? OUTLINE : OVERFLOW_OUTLINE);
        if (!text.stored.empty()) {
            const RgbaImage glyphs = font.render(text.stored);
            canvas.ink(glyphs, slot.x + text.box.width - glyphs.width, slot.y);
        }
        legend << files[slot.page].filename().string() << " " << slot.x << "," << slot.y << "\t"
               << (ok ? "fits" : "DOES NOT FIT") << "\t" << text.label << "\n";
    }
    for (std::size_t p = 0; p < pages.size(); ++p)
        savePng(pages[p].image, files[p]);
    return files;
}

}  // namespace glyphcode
