// Water pieces: the two fountains, the lake with its leaf and the pond with its ripples.
#include <cmath>

#include "core/Seeded.h"
#include "world/Families.h"
#include "world/Living.h"

namespace artgen {

namespace {

// The lighter ellipse is smaller and shifted up and to the left, so the deep colour stays visible
// as an uneven rim. With rx 110 the rim is 4.4 wide at the left end and 17.6 at the right.
void waterSurface(cairo_t* cr, double cx, double cy, double rx, double ry) {
    fillEllipse(cr, cx, cy, rx, ry, pal::WATER_DEEP);
    fillEllipse(cr, cx - rx * 0.06, cy - ry * 0.08, rx * 0.9, ry * 0.82, pal::WATER);
}

// A curved jet of water from `from` through a peak to `to`.
void jet(cairo_t* cr, Pt from, Pt peak, Pt to, double width) {
    // Starts from an empty path, since anything left in the context would be stroked along with
    // the jet.
    cairo_new_path(cr);
    cairo_move_to(cr, from.x, from.y);
    // The peak only steers the curve, which turns below it. The centre jet of the large fountain
    // at rest goes from y 102 towards 40 and back to 104, and its midpoint lies at (102 + 3 * 40 +
    // 3 * 34 + 104) / 8 = 53.5.
    cairo_curve_to(cr, from.x, peak.y, peak.x, peak.y - 6, to.x, to.y);
    cairo_set_line_width(cr, width);
    setColour(cr, pal::FOAM.withAlpha(0.9));
    // Keeps the path so that the narrow white core follows the very same curve; the second stroke
    // then clears it.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width * 0.4);
    setColour(cr, pal::WHITE);
    cairo_stroke(cr);
}

// Spreads the drops over a rectangle, not an ellipse. Calls that share a generator depend on each
// other: changing n in one of them moves the drops of the later ones.
void droplets(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, int n) {
    for (int i = 0; i < n; ++i) {
        fillEllipse(cr, cx + rng.range(-rx, rx), cy + rng.range(-ry, ry), 1.8, 2.4,
                    pal::FOAM.withAlpha(0.9));
    }
}

}  // namespace

void drawFountainBasin(Canvas& c) {
    cairo_t* cr = c.cr();
    softShadow(cr, 160, 200, 130, 56);
    c.beginObject();
    // Round stone basin with water, a pillar and an upper bowl.
    cylinder(cr, {160, 210}, 128, 30, pal::STONE);
    fillEllipse(cr, 160, 180, 116, 56, pal::STONE.shade());
    waterSurface(cr, 160, 182, 110, 52);
    // The rings measure 30 by 12, 56 by 24 and 82 by 36, so they stay inside the 110 by 52 water.
    // The pillar is painted after them and stands in front.
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, 160, 184, 30.0 + i * 26, 12.0 + i * 12);
        setColour(cr, pal::FOAM.withAlpha(0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cylinder(cr, {160, 186}, 14, 62, pal::STONE);
    cylinder(cr, {160, 126}, 44, 10, pal::STONE);
    fillEllipse(cr, 160, 116, 38, 16, pal::STONE.shade());
    waterSurface(cr, 160, 117, 34, 13);
    cylinder(cr, {160, 118}, 7, 14, pal::STONE.top());
    c.endObject(2);
}

// The phase counts turns of a sine: 0.25 gives a lift of 6 and raises the centre peak from 40 to
// 34. It also seeds the drops, so equal phases give equal pictures. It must not be negative,
// because converting -1 or less to unsigned is undefined. The coordinates belong to
// drawFountainBasin, which has to be painted first.
void drawFountainJets(Canvas& c, double phase) {
    cairo_t* cr = c.cr();
    Rng rng(static_cast<uint32_t>(phase * 100) + 3);
    double lift = 6 * std::sin(phase * 2 * M_PI);
    Pt spout{160, 102};
    // A tall centre jet and four arcs falling into the upper bowl and the basin.
    jet(cr, spout, {160, 40 - lift}, {160, 104}, 6);
    for (int side : {-1, 1}) {
        jet(cr, spout, {160 + side * 30.0, 64 - lift * 0.6}, {160 + side * 52.0, 120}, 4);
        jet(cr, {160 + side * 40.0, 122}, {160 + side * 62.0, 118 - lift * 0.4},
            {160 + side * 74.0, 172}, 3.5);
    }
    droplets(cr, rng, 160, 60 - lift, 20, 14, 8);
    for (int side : {-1, 1}) {
        droplets(cr, rng, 160 + side * 74.0, 168, 8, 4, 5);
    }
}

void drawSmallFountain(Canvas& c, double phase) {
    cairo_t* cr = c.cr();
    Rng rng(static_cast<uint32_t>(phase * 100) + 9);
    double lift = 5 * std::sin(phase * 2 * M_PI);
    softShadow(cr, 64, 104, 50, 20);
    c.beginObject();
    cylinder(cr, {64, 112}, 50, 20, pal::STONE);
    waterSurface(cr, 64, 92, 42, 18);
    cylinder(cr, {64, 94}, 8, 30, pal::STONE.top());
    bandedBlob(cr, 64, 62, 12, 7, pal::STONE);
    c.endObject(2);
    jet(cr, {64, 58}, {64, 14 - lift}, {64, 60}, 4);
    for (int side : {-1, 1}) {
        jet(cr, {64, 58}, {64 + side * 16.0, 34 - lift * 0.6}, {64 + side * 30.0, 92}, 3);
    }
    droplets(cr, rng, 64, 24 - lift, 10, 8, 5);
    for (int i = 0; i < 2; ++i) {
        // Lift runs from -5 to 5 and changes the width only: the inner ring spans 11 to 21 and the
        // outer 23 to 33, both within the 42 of the water.
        ellipsePath(cr, 64, 94, 16.0 + i * 12 + lift, 6.0 + i * 5);
        setColour(cr, pal::FOAM.withAlpha(0.5));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void drawLake(Canvas& c) {
    cairo_t* cr = c.cr();
    Rng rng(61);
    c.beginObject();
    // Sandy bank, grass lip, then open water; reeds at the far right.
    fillEllipse(cr, 176, 116, 166, 78, pal::GRASS_DARK);
    fillEllipse(cr, 176, 116, 156, 72, pal::SAND);
    waterSurface(cr, 176, 118, 144, 64);
    for (int i = 0; i < 6; ++i) {
        // Both coordinates are taken from the generator before the test, so a skipped line leaves
        // the later ones where they are.
        double x = rng.range(70, 280), y = rng.range(80, 160);
        if (x > 50 && x < 150 && y > 90 && y < 140) {
            continue;  // the leaf's path stays open water
        }
        edgeLine(cr, {x, y}, {x + 14, y}, pal::FOAM.withAlpha(0.7), 1.5);
    }
    for (int i = 0; i < 9; ++i) {
        double x = 286 + i * 5.0, y = 106 + (i % 3) * 6.0;
        edgeLine(cr, {x, y + 20}, {x + (i % 2 ? 2 : -2), y - 12}, pal::FOLIAGE_DARK, 2.5);
        if (i % 3 == 0) {
            fillEllipse(cr, x, y - 14, 2.2, 6, pal::TRUNK);
        }
    }
    // Lily pads well away from the leaf's path.
    for (const Pt& q : {Pt{230, 150}, Pt{250, 96}, Pt{190, 70}}) {
        fillEllipse(cr, q.x, q.y, 13, 6, pal::FOLIAGE_LIGHT);
        fillEllipse(cr, q.x + 3, q.y - 1, 3, 1.5, pal::WATER);
    }
    c.endObject(2);
}

void drawLilyLeaf(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 14, 10);
    cairo_scale(cr, 12, 7);
    // The arc leaves out 0.55 radians around the right-hand side, and the line to the centre turns
    // that gap into the leaf's notch.
    cairo_arc(cr, 0, 0, 1, 0.35, 2 * M_PI - 0.2);
    cairo_line_to(cr, 0, 0);
    // Cairo stores path points already transformed and restore leaves the path alone, so the leaf
    // keeps its shape while the scale is gone before the fill.
    cairo_restore(cr);
    cairo_close_path(cr);
    fill(cr, pal::FOLIAGE_LIGHT);
    fillEllipse(cr, 11, 8, 4, 3, pal::PINK);
    fillEllipse(cr, 10, 7, 1.8, 1.4, pal::WHITE);
    c.endObject(1.5);
}

void drawPond(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    Rng rng(91);
    c.beginObject();
    fillEllipse(cr, 154, 96, 144, 76, pal::STONE);
    // The stones reach from 121 to 147 sideways, and the water of radius 128 painted next covers
    // their inner edges.
    for (int i = 0; i < 22; ++i) {
        double a = 2 * M_PI * i / 22;
        bandedBlob(cr, 154 + std::cos(a) * 134, 96 + std::sin(a) * 70, 13, 9, pal::STONE);
    }
    waterSurface(cr, 154, 96, 128, 62);
    c.endObject(2);
    // Ripples and sparkles: the second frame moves them outward and elsewhere.
    const Pt centres[3] = {{110, 90}, {196, 108}, {160, 70}};
    for (int k = 0; k < 3; ++k) {
        double grow = frame == 0 ? 0 : 8;
        ellipsePath(cr, centres[k].x, centres[k].y, 14 + grow + k * 4, 6 + grow / 2 + k * 2);
        setColour(cr, pal::FOAM.withAlpha(frame == 0 ? 0.7 : 0.45));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        // The fixed seed gives both frames the same starting positions, which leaves the shift
        // below as the only difference.
        double x = rng.range(60, 250), y = rng.range(60, 130);
        if (frame == 1) {
            x += 18;
            y += 6;
        }
        fillPolygon(cr, {{x, y - 4}, {x + 1.2, y}, {x, y + 4}, {x - 1.2, y}}, pal::WHITE);
        fillPolygon(cr, {{x - 4, y}, {x, y - 1}, {x + 4, y}, {x, y + 1}}, pal::WHITE);
    }
    c.beginObject();
    for (const Pt& q : {Pt{90, 118}, Pt{214, 72}}) {
        fillEllipse(cr, q.x, q.y, 16, 7, pal::FOLIAGE_LIGHT);
        fillEllipse(cr, q.x - 2, q.y - 2, 4, 3, pal::PINK);
    }
    c.endObject(1.5);
}

void drawFountainPicture(Piece& p) {
    if (p.number() == 2) {
        drawSmallFountain(p.canvas, 0);
    } else {
        drawFountainBasin(p.canvas);
        drawFountainJets(p.canvas, 0);
    }
}

void drawLakePicture(Piece& p) {
    drawLake(p.canvas);
}
void drawPondPicture(Piece& p) {
    drawPond(p.canvas, 0);
}

}  // namespace artgen
