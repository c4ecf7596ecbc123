// The river: painted once on a master canvas in river coordinates, its banks where the level
// generator puts them, then cut into the sixteen pieces the ground places, packed into one sheet.
#include <cmath>
#include <vector>

#include "core/Paint.h"
#include "core/Registry.h"
#include "core/Seeded.h"
// The band the level generator forbids; shared so that picture and rules agree.
#include "../../levelgen/RiverBand.h"

namespace artgen {

namespace {

const int RIVER_W = 1240, RIVER_H = 2300;
const double BANK = 12;

struct Piece16 {
    const char* name;
    int x, y, w, h;
};
const Piece16 PIECES[] = {
    {"1", 1064, 2044, 168, 256}, {"6", 520, 1587, 256, 201}, {"2", 808, 2044, 256, 256},
    {"3", 738, 1788, 256, 256},  {"4", 994, 1788, 152, 256}, {"5", 776, 1587, 256, 201},
    {"7", 630, 1331, 216, 256},  {"8", 397, 1331, 233, 256}, {"9", 525, 1075, 176, 256},
    {"10", 269, 1075, 256, 256}, {"11", 424, 877, 128, 198}, {"12", 195, 819, 229, 256},
    {"13", 191, 563, 216, 256},  {"14", 138, 307, 264, 256}, {"15", 58, 51, 288, 256},
    {"16", 8, 0, 256, 51},
};

// The strip between two lines across the river, top to bottom: `from` and `to` say where each
// line lies, 0 on the left bank's water edge and 1 on the right's, plus an offset in units.
struct Across {
    double t, offset;
};
double acrossAt(double y, Across a) {
    const double left = river::bankAt(y, -1), right = river::bankAt(y, 1);
    return left + (right - left) * a.t + a.offset;
}
std::vector<Pt> band(Across from, Across to) {
    std::vector<Pt> left, right;
    for (double y = -8; y <= RIVER_H + 8; y += 4) {
        left.push_back({acrossAt(y, from), y});
        right.push_back({acrossAt(y, to), y});
    }
    std::vector<Pt> out(left);
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

// One bank's edge line, `offset` units outward from the water (inward when negative).
std::vector<Pt> bankLine(int side, double offset) {
    std::vector<Pt> line;
    for (double y = -8; y <= RIVER_H + 8; y += 4) {
        line.push_back({river::bankAt(y, side) + side * offset, y});
    }
    return line;
}

const Colour BANK_GRASS = pal::GRASS_DARK;
const Colour WET_SAND = pal::SAND.mix(pal::SOIL, 0.45);
const Colour REED = Colour::hex(0x5E8C2E);

void reedClump(cairo_t* cr, Rng& rng, Pt root, int side) {
    const int blades = 4 + static_cast<int>(rng.range(0, 4));
    for (int i = 0; i < blades; ++i) {
        const double dx = rng.range(-5, 5), len = rng.range(16, 30);
        const double lean = side * rng.range(0.5, 5) + rng.range(-2, 2);
        Pt base{root.x + dx, root.y + rng.range(-1.5, 1.5)};
        Pt tip{base.x + lean, base.y - len};
        edgeLine(cr, base, tip, i % 2 ? REED : pal::FOLIAGE_DARK, 2);
        if (i % 3 == 0) {
            Pt head = lerp(base, tip, 0.78);
            fillEllipse(cr, head.x, head.y, 2.2, 5, pal::TRUNK);
        }
    }
}

void pebbleCluster(cairo_t* cr, Rng& rng, Pt at) {
    const int count = 2 + static_cast<int>(rng.range(0, 3));
    for (int i = 0; i < count; ++i) {
        const double x = at.x + rng.range(-6, 6), y = at.y + rng.range(-3, 3);
        const double rx = rng.range(2.2, 4.5), ry = rx * 0.65;
        const Colour tone = pal::STONE.mix(pal::ROCK_DARK, rng.range(0, 0.5));
        fillEllipse(cr, x + 0.8, y + 1, rx, ry, pal::SHADOW);
        fillEllipse(cr, x, y, rx, ry, tone);
        fillEllipse(cr, x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.35,
                    pal::WHITE.withAlpha(0.5));
    }
}

Image paintRiver() {
    Canvas canvas(RIVER_W, RIVER_H, 2);
    cairo_t* cr = canvas.cr();
    // From the outside in: a darker grass lip, dry sand, wet sand, shallows, then the current.
    fillPolygon(cr, band({0, -BANK - 4}, {1, BANK + 4}), BANK_GRASS);
    fillPolygon(cr, band({0, -BANK + 1}, {1, BANK - 1}), pal::SAND);
    fillPolygon(cr, band({0, -4}, {1, 4}), WET_SAND);
    fillPolygon(cr, band({0, 0}, {1, 0}), pal::WATER.mix(pal::FOAM, 0.25));
    fillPolygon(cr, band({0, 6}, {1, -6}), pal::WATER);
    fillPolygon(cr, band({0.18, 0}, {0.8, 0}), pal::WATER_DEEP.mix(pal::WATER, 0.5));
    fillPolygon(cr, band({0.32, 0}, {0.62, 0}), pal::WATER_DEEP.mix(pal::WATER, 0.2));
    // Foam where the water laps the sand.
    for (int side : {-1, 1}) {
        strokePolyline(cr, bankLine(side, -2.5), pal::FOAM.withAlpha(0.75), 2);
        strokePolyline(cr, bankLine(side, -8), pal::FOAM.withAlpha(0.3), 1.2);
    }
    // Lighter streaks drifting along the current, longer in the middle.
    Rng rng(2300);
    for (int i = 0; i < 520; ++i) {
        const double y = rng.range(0, RIVER_H), t = rng.range(0.1, 0.9);
        const double x = acrossAt(y, {t, 0});
        const double len = rng.range(8, 18) * (1.4 - std::abs(t - 0.5));
        const double slope = (river::centreAt(y + 10) - river::centreAt(y)) / 10;
        edgeLine(cr, {x, y}, {x + slope * len, y + len}, pal::FOAM.withAlpha(0.5), 1.8);
    }
    // Pebbles on the sand and reeds in clumps, some standing in the shallows.
    for (int i = 0; i < 230; ++i) {
        const double y = rng.range(0, RIVER_H);
        const int side = rng.next() < 0.5 ? -1 : 1;
        if (i % 4 == 0) {
            const double out = rng.range(-3, BANK - 2);
            reedClump(cr, rng, {river::bankAt(y, side) + side * out, y}, side);
        } else {
            const double out = rng.range(1, BANK - 2);
            pebbleCluster(cr, rng, {river::bankAt(y, side) + side * out, y});
        }
    }
    return canvas.finish();
}

GroupRegistrar registrar("world", [](JobList& jobs, const Context&) {
    jobs.add("back_sheet_txt", [](Output& out, const Context&) {
        Image river = paintRiver();
        AtlasBuilder sheet;
        for (const Piece16& p : PIECES) {
            sheet.add(p.name, river.crop(p.x, p.y, p.w, p.h));
        }
        out.atlas("back_sheet_txt", "back_sheet_xml", sheet, 2048, 1024);
    });
});

}  // namespace
}  // namespace artgen
