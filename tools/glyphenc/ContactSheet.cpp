/*
 * Packs many texts onto pages in rows, like books on shelves, and draws them as PNG pictures.
 * writeContactSheet makes two passes: the first measures the texts and gives each a slot, the
 * second outlines the boxes, inks the glyphs and writes the legend. The canvases are created
 * between the passes, because only then are the page heights known. Canvas does the pixel work and
 * clips at its edges, while fits decides the outline colour.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace glyphcode {

namespace {

constexpr int SHEET_WIDTH = 1150;  // a name and its description side by side
constexpr int PAGE_HEIGHT = 1200;
constexpr int GAP = 12;
struct Colour {
    std::uint8_t r, g, b;
};
constexpr Colour BACKGROUND{0xFE, 0xE0, 0xB7};  // the band colour the texts sit on
constexpr Colour INK{0, 0, 0};
constexpr Colour OUTLINE{0x9A, 0x8A, 0x70};
constexpr Colour OVERFLOW_OUTLINE{0xFF, 0, 0};

struct Canvas {
    platform::Bitmap image;

    Canvas(int width, int height) : image(width, height) { fill(0, 0, width, height, BACKGROUND); }

    // Rows and columns are clipped to the image, so a rectangle partly or wholly outside draws
    // only what lies inside.
    void fill(int x, int y, int w, int h, Colour colour) {
        for (int row = std::max(y, 0); row < std::min(y + h, image.height); ++row) {
            for (int col = std::max(x, 0); col < std::min(x + w, image.width); ++col) {
                std::uint8_t* p = image.pixel(col, row);
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = 255;
            }
        }
    }

    // The lines run one pixel outside the rectangle, so the box keeps its full w by h for the
    // text. A box at x 12 gets its left line at 11, inside the gap.
    void outline(int x, int y, int w, int h, Colour colour) {
        fill(x - 1, y - 1, w + 2, 1, colour);
        fill(x - 1, y + h, w + 2, 1, colour);
        fill(x - 1, y, 1, h, colour);
        fill(x + w, y, 1, h, colour);
    }

    // Blends the coverage of white glyphs as ink.
    void ink(const platform::Bitmap& glyphs, int x, int y) {
        const std::uint8_t inkChannels[3] = {INK.r, INK.g, INK.b};
        for (int row = 0; row < glyphs.height; ++row) {
            for (int col = 0; col < glyphs.width; ++col) {
                const int tx = x + col;
                const int ty = y + row;
                if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height)
                    continue;
                const int a = glyphs.alphaAt(col, row);
                std::uint8_t* dst = image.pixel(tx, ty);
                for (int c = 0; c < 3; ++c) {
                    // Alpha 255 gives pure ink and 0 leaves the background. Coverage 128 on a red
                    // value of 254 gives (0 * 128 + 254 * 127) / 255 = 126.
                    dst[c] =
                        static_cast<std::uint8_t>((inkChannels[c] * a + dst[c] * (255 - a)) / 255);
                }
            }
        }
    }
};

}  // namespace

// Height is judged by the number of lines, not by pixels, and a width equal to the box still fits.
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
        // At x 424 a text 700 wide needs 1136 with its gap and stays on the shelf; one 720 wide
        // needs 1156 and wraps. The x > GAP test spares a text wider than the sheet an empty shelf
        // before it.
        if (x + w + GAP > SHEET_WIDTH && x > GAP) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        // A text taller than a page stays at the top of one, and that page grows: a height of 1300
        // gives 12 + 1300 + 12 = 1324.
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
    for (const int height : pageHeights)
        pages.emplace_back(SHEET_WIDTH, height);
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
        // Asked for a second time, so fontFor must answer as it did in the layout pass, or the
        // slots would not match the glyphs.
        const GameFont& font = fontFor(text.box.fontSize, text.box.bold);
        const bool ok = fits(font, text);
        canvas.outline(slot.x, slot.y, text.box.width, text.box.height,
                       ok ? OUTLINE : OVERFLOW_OUTLINE);
        if (!text.stored.empty()) {
            const platform::Bitmap glyphs = font.render(text.stored);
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
