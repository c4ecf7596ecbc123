// Ground details: grass tufts, the hedge bushes along the bottom edge, and the debug tile.
#include <algorithm>
#include <cmath>

#include "core/Paint.h"
#include "core/Registry.h"
#include "core/Seeded.h"

namespace artgen {
namespace {

// Rng hands out its values in call order, so adding, removing or moving a draw changes the look of
// whatever is drawn after it, even with the same seed.
void grassTuft(Canvas& c, unsigned seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    double w = c.width(), h = c.height();
    // A soft patch of shorter, darker growth under the blades gives the lawn some grain.
    fillEllipse(cr, w / 2, h - 4, w * 0.46, 3.5, pal::GRASS_DARK.withAlpha(0.35));
    for (int i = 0; i < 6; ++i) {
        fillEllipse(cr, w * rng.range(0.12, 0.88), h - rng.range(2, 6), 2, 1.2,
                    pal::GRASS_LIGHT.withAlpha(0.6));
    }
    // Wider tufts get more blades: 48 units give 5 + 4 = 9, and 32 units give 5 + 3 = 8, the
    // fraction being cut off.
    int blades = 5 + static_cast<int>(w / 10);
    for (int i = 0; i < blades; ++i) {
        double x = w * (0.15 + 0.7 * (i + 0.5) / blades) + rng.range(-2, 2);
        double len = h * rng.range(0.45, 0.85);
        double lean = rng.range(-0.35, 0.35) * len;
        const Colour& col = (i % 2) ? pal::GRASS_DARK : pal::GRASS_LIGHT;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2, h - 2);
        // Up one edge to the tip at (x + lean, h - len), then back down the other, which closes a
        // blade 4 units wide at its root.
        cairo_curve_to(cr, x - 1, h - len * 0.5, x + lean * 0.6, h - len * 0.8, x + lean, h - len);
        cairo_curve_to(cr, x + lean * 0.5, h - len * 0.7, x + 1, h - len * 0.4, x + 2, h - 2);
        cairo_close_path(cr);
        fill(cr, col);
    }
}

void hedgeBush(Canvas& c, unsigned seed) {
    cairo_t* cr = c.cr();
    Rng rng(seed);
    double w = c.width(), h = c.height();
    c.beginObject();
    // A row of overlapping round bushes, back row first.
    for (int row = 0; row < 2; ++row) {
        int count = row == 0 ? 5 : 6;
        for (int i = 0; i < count; ++i) {
            double t = (i + 0.5) / count;
            // The largest front bush has r = 38, so the clamp below keeps its centre 47.7 units
            // from either side. std::clamp needs its low bound under its high one, so a piece must
            // be wider than about 96 units.
            double r = rng.range(28, 38) * (row == 0 ? 0.9 : 1.0);
            // Round ends: a neighbouring hedge piece overlaps this one by 40 units.
            double cx =
                std::clamp(8 + (w - 16) * t + rng.range(-6, 6), r * 1.15 + 4, w - r * 1.15 - 4);
            // The front row's blobs reach 0.9 r below a centre set 0.8 r above the bottom edge, so
            // the picture's edge cuts them off flat.
            double cy = row == 0 ? h * 0.45 : h - r * 0.8;
            cy = std::min(cy, h - r * 0.75);
            const Colour& base = (i + row) % 3 == 0 ? pal::FOLIAGE_LIGHT : pal::FOLIAGE;
            bandedBlob(cr, cx, cy, r * 1.15, r * 0.9, base);
        }
    }
    // Berries or blossoms for a little cheer.
    for (int i = 0; i < 9; ++i) {
        double x = rng.range(20, w - 20);
        double y = rng.range(h * 0.35, h - 20);
        fillEllipse(cr, x, y, 2.6, 2.6, i % 2 ? Colour::hex(0xF5F0E0) : pal::RED);
    }
    c.endObject(2);
}

void debugTile(Canvas& c) {
    cairo_t* cr = c.cr();
    // The half-unit inset keeps the 1-unit outline, which straddles the path, wholly inside the 64
    // × 32 picture.
    std::vector<Pt> d = {{32, 0.5}, {63.5, 16}, {32, 31.5}, {0.5, 16}};
    fillPolygon(cr, d, Colour::hex(0xFF0000, 0.4));
    polygonPath(cr, d);
    setColour(cr, Colour::hex(0xA00000, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

GroupRegistrar registrar("world", [](JobList& jobs, const Context&) {
    const int tufts[3][2] = {{48, 24}, {40, 20}, {32, 16}};
    for (int k = 0; k < 3; ++k) {
        // k is captured by value because the loop variable is gone once the loop ends; it also
        // sets the seed, 11 to 13.
        jobs.picture("back_grass_" + std::to_string(k + 1), tufts[k][0], tufts[k][1],
                     [k](Canvas& c) { grassTuft(c, 11 + k); });
    }
    const int bushHeights[4] = {110, 104, 116, 110};
    for (int k = 0; k < 4; ++k) {
        jobs.picture("back_bush_" + std::to_string(k + 1), 240, bushHeights[k],
                     [k](Canvas& c) { hedgeBush(c, 31 + k); });
    }
    jobs.picture("debug_tile_txt", 64, 32, debugTile);
});

}  // namespace
}  // namespace artgen
