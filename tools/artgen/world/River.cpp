// The river: painted once on a master canvas in river coordinates, then cut into the sixteen
// pieces the ground places, and packed into one sheet.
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

// The band between centre + a·width/2 + da and centre + b·width/2 + db, top to bottom.
std::vector<Pt> band(double a, double da, double b, double db) {
    std::vector<Pt> left, right;
    for (double y = -8; y <= RIVER_H + 8; y += 8) {
        double yy = std::clamp(y, 0.0, double(RIVER_H));
        double c = river::centreAt(yy), w = river::widthAt(yy) / 2;
        left.push_back({c + a * w + da, y});
        right.push_back({c + b * w + db, y});
    }
    std::vector<Pt> out(left);
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

Image paintRiver() {
    Canvas canvas(RIVER_W, RIVER_H, 2);
    cairo_t* cr = canvas.cr();
    fillPolygon(cr, band(-1, -BANK, 1, BANK), Colour::hex(0x4E9A2E));
    fillPolygon(cr, band(-1, -BANK + 4, 1, BANK - 4), pal::SAND);
    fillPolygon(cr, band(-1, 0, 1, 0), pal::WATER);
    fillPolygon(cr, band(-0.45, 0, 0.35, 0), pal::WATER_DEEP.mix(pal::WATER, 0.45));
    fillPolygon(cr, band(-0.2, 0, 0.1, 0), pal::WATER_DEEP.mix(pal::WATER, 0.2));
    // Lighter flecks drifting along the current.
    Rng rng(2300);
    for (int i = 0; i < 420; ++i) {
        double y = rng.range(0, RIVER_H);
        double c = river::centreAt(y), w = river::widthAt(y) / 2;
        double x = c + rng.range(-0.85, 0.85) * w;
        double len = rng.range(8, 22);
        double slope = (river::centreAt(y + 10) - c) / 10;
        edgeLine(cr, {x, y}, {x + slope * len, y + len}, pal::FOAM.withAlpha(0.55), 2);
    }
    // Pebbles and reeds on the banks.
    for (int i = 0; i < 160; ++i) {
        double y = rng.range(0, RIVER_H);
        double c = river::centreAt(y), w = river::widthAt(y) / 2;
        double side = rng.next() < 0.5 ? -1 : 1;
        double x = c + side * (w + rng.range(1, 7));
        if (i % 3 == 0) {
            edgeLine(cr, {x, y}, {x + side * 2, y - 12}, pal::FOLIAGE_DARK, 2);
        } else {
            fillEllipse(cr, x, y, 3, 2, pal::STONE);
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
