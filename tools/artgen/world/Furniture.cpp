// Garden furniture and small things: benches, chairs, stools, barrels, crates, bins, buckets,
// signs, lamps, umbrellas, carts, tools, stands, the kennel, the well, scarecrows and the rest.
#include <cmath>
#include <vector>

#include "core/Seeded.h"
#include "world/Families.h"

namespace artgen {

namespace {

const Colour IRON = Colour::hex(0x5F6872);

// The shadow grows with the plot: a 2 by 2 footprint gives a span of 64, so the default scale asks
// for about 45 across and 21.5 down, the flat proportion of something lying on the ground. Callers
// run this before begin(), which keeps the shadow out of the begin/end bracket and underneath the
// object.
void shadowUnder(Piece& p, double scale = 0.7) {
    double span = 16.0 * (p.fp.sizeX + p.fp.sizeY);
    softShadow(p.cr, p.fp.centre.x, p.fp.centre.y, span * scale, span * scale * 0.48);
}

// Four square posts stand just inside the corners of the given rectangle: the thickness t is taken
// inwards, so the outer edges stay at u0, u1, v0 and v1. Low u and low v are nearest the viewer,
// and there is no depth test, so later boxes simply cover earlier ones.
void legs(Piece& p, double u0, double u1, double v0, double v1, double z, double t,
          const Colour& c) {
    // Far legs first.
    isoBox(p.cr, p.s(), u1 - t, u1, v1 - t, v1, 0, z, c);
    isoBox(p.cr, p.s(), u0, u0 + t, v1 - t, v1, 0, z, c);
    isoBox(p.cr, p.s(), u1 - t, u1, v0, v0 + t, 0, z, c);
    isoBox(p.cr, p.s(), u0, u0 + t, v0, v0 + t, 0, z, c);
}

}  // namespace

// The bench is laid out for a plot 4 cells long and 2 deep. Number 2 is the ornate one, with iron
// legs, iron back posts and armrests; other numbers are plain wood.
void drawBench(Piece& p) {
    Colour wood = p.accent(pal::BROWN);
    bool ornate = p.number() == 2;
    const IsoSpace& s = p.s();
    shadowUnder(p);
    p.begin();
    // Back rest along the far side, then the seat slats, then the front legs.
    double u0 = 0.35, u1 = 3.65, v0 = 0.55, v1 = 1.45;
    legs(p, u0 + 0.1, u1 - 0.1, v0 + 0.05, v1 - 0.05, 20, 0.12, ornate ? IRON : wood.shade());
    // The two offsets differ because u is a post's low edge. Posts cover 0.50 to 0.62 and 3.38 to
    // 3.50, which leaves 0.15 free at both ends of the bench.
    for (double u : {u0 + 0.15, u1 - 0.27}) {
        isoBox(p.cr, s, u, u + 0.12, v1 - 0.12, v1, 20, 52, ornate ? IRON : wood);
    }
    // Boards start at 28, 36 and 44 and are 6 high, so gaps of 2 show between them and the top one
    // ends at 50, just under the post tops at 52.
    for (int i = 0; i < 3; ++i) {
        double z = 28 + i * 8;
        isoBox(p.cr, s, u0, u1, v1 - 0.1, v1, z, z + 6, wood);
    }
    // Counting down paints the far slat first. Slats are 0.24 deep at a pitch of 0.28; the last
    // index spans v 1.11 to 1.35 and so ends exactly where the back boards begin.
    for (int i = 2; i >= 0; --i) {
        double a = v0 + i * 0.28, b = a + 0.24;
        isoBox(p.cr, s, u0, u1, a, b, 20, 25, wood);
    }
    // Armrests come after the seat because they stand above it. Each front support runs to 34, two
    // units into the rail that starts at 32, so no gap opens at the joint.
    if (ornate) {
        for (double u : {u0, u1 - 0.12}) {
            isoBox(p.cr, s, u, u + 0.12, v0, v1, 32, 36, IRON);
            isoBox(p.cr, s, u, u + 0.12, v0, v0 + 0.12, 20, 34, IRON);
        }
    }
    p.end();
}

// Built from back to front: legs, back, cross strips, seat. The legs stop at 28, which is the
// underside of the seat.
void drawChair(Piece& p) {
    Colour c = p.accent(pal::BROWN);
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.55);
    p.begin();
    legs(p, 0.55, 1.45, 0.55, 1.45, 28, 0.12, c.shade());
    isoBox(p.cr, s, 0.55, 1.45, 1.3, 1.45, 28, 70, c);
    // The strips occupy v 1.28 to 1.30, directly in front of the back, so they have to be painted
    // after it.
    for (double z : {44.0, 58.0}) {
        isoBox(p.cr, s, 0.55, 1.45, 1.28, 1.3, z, z + 3, c.top());
    }
    // Painted last, the seat hides the leg tops and the foot of the back, which also starts at
    // height 28.
    isoBox(p.cr, s, 0.5, 1.5, 0.5, 1.45, 28, 34, c);
    p.end();
}

void drawStool(Piece& p) {
    Colour c = p.accent(pal::BROWN);
    Pt m = p.fp.centre;
    shadowUnder(p, 0.45);
    p.begin();
    // The middle leg is last because it stands nearest: its foot is 6 below the centre on screen,
    // while the outer two are 2 above it.
    for (double dx : {-16.0, 16.0, 0.0}) {
        double dy = dx == 0 ? 6 : -2;
        // Each leg splays outwards. For dx of 16 the top sits 9.6 from the centre and the foot 16,
        // and the seat painted afterwards covers the upper ends.
        edgeLine(p.cr, m + Pt{dx * 0.6, dy * 0.4 - 30}, m + Pt{dx, dy}, c.shade(), 5);
    }
    cylinder(p.cr, m + Pt{0, -30}, 24, 8, c);
    p.end();
}

// The silver variant goes without the stave lines; the hoops and the lid are drawn for both kinds.
void drawBarrel(Piece& p) {
    Colour c = p.accent(pal::BROWN);
    Pt m = p.fp.centre + Pt{0, 4};
    shadowUnder(p, 0.5);
    p.begin();
    cylinder(p.cr, m, 30, 66, c);
    Colour hoop = p.variant == "silver" ? IRON : Colour::hex(0x5F6872);
    for (double z : {10.0, 33.0, 56.0}) {
        cairo_save(p.cr);
        cairo_new_path(p.cr);
        // The inner save and restore limits the scaling to building the path. Cairo keeps the path
        // across a restore, so the stroke below runs unscaled and the hoop has an even width of 3
        // instead of being squashed vertically.
        cairo_save(p.cr);
        cairo_translate(p.cr, m.x, m.y - z);
        cairo_scale(p.cr, 30, 15);
        // With y pointing down, going backwards from pi to 0 passes through the lowest point, so
        // just the front half of the hoop is traced.
        cairo_arc_negative(p.cr, 0, 0, 1, M_PI, 0);
        cairo_restore(p.cr);
        setColour(p.cr, hoop);
        cairo_set_line_width(p.cr, 3);
        cairo_stroke(p.cr);
        cairo_restore(p.cr);
    }
    if (p.variant != "silver") {
        for (int i = 1; i < 5; ++i) {
            // Four lines divide the 60-wide front into five staves of 12, at offsets -18, -6, 6
            // and 18 from the centre.
            double x = m.x - 30 + i * 12;
            edgeLine(p.cr, {x, m.y - 64 + std::abs(x - m.x) * 0.0 + 14}, {x, m.y - 4 + 0},
                     c.shade(), 1);
        }
    }
    // The lid ellipse is smaller than the barrel's radius of 30, which leaves a lighter rim around
    // it.
    fillEllipse(p.cr, m.x, m.y - 66, 24, 11, c.shade());
    p.end();
}

void drawCrate(Piece& p) {
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.55);
    p.begin();
    isoBox(p.cr, s, 0.35, 1.65, 0.35, 1.65, 0, 46, pal::WOOD);
    // Seams at 15 and 31 split the 46-high sides into three nearly equal boards. The right face
    // uses a doubly shaded colour, so its lines read darker than those on the left.
    for (double z : {15.0, 31.0}) {
        edgeLine(p.cr, s.at(0.35, 0.35, z), s.at(0.35, 1.65, z), pal::WOOD.shade(), 1.5);
        edgeLine(p.cr, s.at(0.35, 0.35, z), s.at(1.65, 0.35, z), pal::WOOD.shade().shade(), 1.5);
    }
    // Both braces climb away from the shared near corner, one on each visible face, and stay a
    // little inside the edges.
    edgeLine(p.cr, s.at(0.35, 0.45, 4), s.at(0.35, 1.55, 42), pal::WOOD.shade(), 3);
    edgeLine(p.cr, s.at(0.45, 0.35, 4), s.at(1.55, 0.35, 42), pal::WOOD.shade().shade(), 3);
    p.end();
}

void drawTrashCan(Piece& p) {
    const IsoSpace& s = p.s();
    Pt m = p.fp.centre + Pt{0, 4};
    shadowUnder(p, 0.5);
    p.begin();
    // Number 1 is the round metal can; every other number gives the square green bin on wheels.
    if (p.number() == 1) {
        cylinder(p.cr, m, 24, 56, pal::METAL);
        for (int i = 1; i < 6; ++i) {
            double x = m.x - 24 + i * 8;
            // The ribs end higher towards the sides, by 0.2 per unit of offset, to follow the
            // round base: the middle one reaches 4 below the centre, those at 16 only 0.8.
            edgeLine(p.cr, {x, m.y - 50}, {x, m.y + 4 - std::abs(x - m.x) * 0.2},
                     pal::METAL.shade(), 1.2);
        }
        cylinder(p.cr, m + Pt{0, -56}, 27, 5, Colour::hex(0x8C96A0));
        // The lid's top is at 61 and the knob is centred at 64 with a half-height of 3, so it
        // rests on the lid.
        fillEllipse(p.cr, m.x, m.y - 64, 6, 3, IRON);
    } else {
        const Colour green = Colour::hex(0x4FAF4B);
        isoBox(p.cr, s, 0.5, 1.5, 0.5, 1.5, 4, 60, green);
        // The lid overhangs the body by 0.05 on each side. The wheels below use the same u of
        // 0.45, which puts them in front of the left face.
        isoBox(p.cr, s, 0.45, 1.55, 0.45, 1.55, 60, 66, green.shade());
        for (double v : {0.6, 1.4}) {
            Pt w = s.at(0.45, v, 6);
            fillEllipse(p.cr, w.x, w.y, 5, 6, IRON);
        }
    }
    p.end();
}

void drawBucket(Piece& p) {
    bool milk = p.is("milk_bucket");
    Pt m = p.fp.centre + Pt{0, 6};
    shadowUnder(p, 0.5);
    p.begin();
    // The height, 26 for milk and 22 otherwise, is repeated in the contents and the handle below;
    // all three must change together or the filling leaves the rim.
    cylinder(p.cr, m, 15, milk ? 26 : 22, milk ? pal::METAL : Colour::hex(0x4A90D9));
    fillEllipse(p.cr, m.x, m.y - (milk ? 26 : 22), 12, 5.5, milk ? pal::WHITE : pal::WATER);
    // Cairo joins an arc to any current point with a straight line, so the path is cleared first.
    // From pi to 2 pi the arc goes over the top, and its radius of 15 equals the bucket's, so the
    // handle meets the rim at both sides.
    cairo_new_path(p.cr);
    cairo_arc(p.cr, m.x, m.y - (milk ? 26 : 22), 15, M_PI, 2 * M_PI);
    setColour(p.cr, IRON);
    cairo_set_line_width(p.cr, 1.6);
    cairo_stroke(p.cr);
    p.end();
}

void drawVase(Piece& p) {
    Pt m = p.fp.centre + Pt{0, 6};
    const Colour clay = Colour::hex(0xC8553D);
    shadowUnder(p, 0.5);
    p.begin();
    // Stems fan out from straight up in steps of 0.45 radians, about 52 degrees to either side at
    // the ends. They are painted before the vase so that its body covers whatever falls behind it.
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + (i - 2) * 0.45;
        Pt tip{m.x + std::cos(a) * 22, m.y - 30 + std::sin(a) * 22};
        edgeLine(p.cr, {m.x, m.y - 30}, tip, pal::FOLIAGE, 2);
        fillEllipse(p.cr, tip.x, tip.y, 5, 4.5, i % 2 ? pal::YELLOW : pal::PINK);
    }
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, m.x - 8, m.y - 32);
    cairo_curve_to(p.cr, m.x - 20, m.y - 20, m.x - 16, m.y, m.x - 8, m.y + 2);
    cairo_line_to(p.cr, m.x + 8, m.y + 2);
    cairo_curve_to(p.cr, m.x + 16, m.y, m.x + 20, m.y - 20, m.x + 8, m.y - 32);
    cairo_close_path(p.cr);
    setColour(p.cr, clay);
    // Preserving the path lets the same outline serve as the clip for the shading.
    cairo_fill_preserve(p.cr);
    cairo_save(p.cr);
    cairo_clip(p.cr);
    // This ellipse reaches 20 to the right while the vase bulges to about 15.5, so without the
    // clip its shade would spill outside. The restore afterwards is what lifts the clip again.
    fillEllipse(p.cr, m.x + 12, m.y - 10, 8, 20, clay.shade());
    fillEllipse(p.cr, m.x - 9, m.y - 20, 3, 6, clay.top());
    cairo_restore(p.cr);
    // The mouth goes on last, over the flat top edge and the common starting point of the stems.
    fillEllipse(p.cr, m.x, m.y - 32, 9, 3.5, clay.shade());
    p.end();
}

void drawPoison(Piece& p) {
    Pt m = p.fp.centre + Pt{0, 6};
    const Colour glass = Colour::hex(0x7E4FB0);
    shadowUnder(p, 0.45);
    p.begin();
    // Body, neck and stopper are stacked: each base lies where the part below ends, at 24 and then
    // 32. Changing one height means moving everything above it.
    cylinder(p.cr, m, 12, 24, glass);
    cylinder(p.cr, m + Pt{0, -24}, 5, 8, glass);
    cylinder(p.cr, m + Pt{0, -32}, 4, 4, pal::WOOD);
    // A label band with a warning cross.
    cairo_rectangle(p.cr, m.x - 12, m.y - 18, 24, 10);
    setColour(p.cr, Colour::hex(0xF3E3C0));
    cairo_fill(p.cr);
    // The cross spans 17 to 9 above the base, one unit inside the label at top and bottom.
    edgeLine(p.cr, {m.x - 4, m.y - 17}, {m.x + 4, m.y - 9}, pal::RED, 2);
    edgeLine(p.cr, {m.x + 4, m.y - 17}, {m.x - 4, m.y - 9}, pal::RED, 2);
    p.end();
}

void drawDogFood(Piece& p) {
    Pt m = p.fp.centre + Pt{0, 4};
    // A constant seed makes the scatter repeatable. Each piece of food takes two numbers from the
    // sequence, so an extra draw would move all the pieces after it.
    Rng rng(5);
    shadowUnder(p, 0.45);
    p.begin();
    cylinder(p.cr, m, 17, 8, pal::RED);
    fillEllipse(p.cr, m.x, m.y - 8, 13, 5.5, Colour::hex(0x8B5A2B));
    for (int i = 0; i < 9; ++i) {
        // Offsets of at most 9 sideways keep the pieces within the food's half-width of 13.
        fillEllipse(p.cr, m.x + rng.range(-9, 9), m.y - 9 + rng.range(-2.5, 2), 2.2, 1.6,
                    Colour::hex(0xB07A45));
    }
    p.end();
}

void drawEggs(Piece& p) {
    Pt m = p.fp.centre + Pt{0, 4};
    shadowUnder(p, 0.5);
    p.begin();
    const Pt eggs[5] = {{-8, -11}, {6, -12}, {-1, -15}, {10, -9}, {-10, -8}};
    cylinder(p.cr, m, 19, 8, Colour::hex(0xC9A15A));
    fillEllipse(p.cr, m.x, m.y - 8, 16, 6, Colour::hex(0xC9A15A).shade());
    // Eggs are painted in array order, and the two lowest on screen stand last so that they
    // overlap the ones behind.
    for (const Pt& e : eggs) {
        bandedBlob(p.cr, m.x + e.x, m.y + e.y, 5, 6.5, Colour::hex(0xF7EBD7));
    }
    p.end();
}

void drawSign(Piece& p) {
    Colour board = p.accent(pal::BROWN);
    Pt m = p.fp.centre + Pt{0, 4};
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.4);
    p.begin();
    isoBox(p.cr, s, 0.44, 0.56, 0.44, 0.56, 0, 58, pal::WOOD);
    // The board faces down-left; a flower is painted on it instead of words.
    std::vector<Pt> face = {s.at(0.42, 0.05, 36), s.at(0.42, 0.95, 36), s.at(0.42, 0.95, 70),
                            s.at(0.42, 0.05, 70)};
    // The board's front is at u 0.42 and the post's at 0.44, so painting the board second hides
    // the post behind it.
    isoBox(p.cr, s, 0.42, 0.5, 0.05, 0.95, 36, 70, board);
    // Halfway between opposite corners is the middle of the board, at v 0.5 and height 53, so the
    // flower follows if the corners move.
    Pt c = lerp(face[0], face[2], 0.5);
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        // Petals sit 72 degrees apart on a ring of 4.5. Neighbours are about 5.3 apart and 7 wide,
        // so they overlap into one flower.
        fillEllipse(p.cr, c.x + std::cos(a) * 4.5, c.y + std::sin(a) * 4.5, 3.5, 3.5, pal::WHITE);
    }
    fillEllipse(p.cr, c.x, c.y, 2.5, 2.5, pal::YELLOW);
    (void)m;
    p.end();
}

// Parts are stacked upwards from the base: foot to 8, pole to 102, glass to 124, roof to 136 and
// the ball above. Any variant other than gold is silver.
void drawLampPost(Piece& p) {
    bool gold = p.variant == "gold";
    Colour metal = gold ? Colour::hex(0xE3B23C) : pal::SILVER;
    Pt m = p.fp.centre + Pt{0, 4};
    shadowUnder(p, 0.4);
    p.begin();
    cylinder(p.cr, m, 8, 8, metal.shade());
    cylinder(p.cr, m + Pt{0, -8}, 3.5, 94, metal);
    // Lantern: a glowing glass body under a little roof.
    double top = m.y - 102;
    // Here top is the end of the pole, and so the bottom edge of the glass; the lantern rises from
    // it by subtracting from y.
    fillPolygon(p.cr, {{m.x - 9, top}, {m.x + 9, top}, {m.x + 7, top - 22}, {m.x - 7, top - 22}},
                Colour::hex(0xFFF1A8));
    fillPolygon(p.cr, {{m.x - 9, top}, {m.x - 4, top}, {m.x - 3, top - 22}, {m.x - 7, top - 22}},
                Colour::hex(0xFFFBE0));
    fillPolygon(p.cr, {{m.x - 12, top - 22}, {m.x + 12, top - 22}, {m.x, top - 34}}, metal.shade());
    // The left half of the roof is painted again in the plain metal over the shaded whole, which
    // gives it a lit side.
    fillPolygon(p.cr, {{m.x - 12, top - 22}, {m.x, top - 22}, {m.x, top - 34}}, metal);
    fillEllipse(p.cr, m.x, top - 36, 3, 3, metal.top());
    // A collar 3 high covers the joint between pole and glass, so it follows both.
    cairo_rectangle(p.cr, m.x - 10, top, 20, 3);
    setColour(p.cr, metal.shade());
    cairo_fill(p.cr);
    p.end();
}

// Number 2 adds a table and stools, raises the pole from 120 to 150 and narrows the canopy
// relative to the plot. The canopy is a ring of triangles from one apex to points on a flattened
// rim.
void drawUmbrella(Piece& p) {
    Colour cloth = p.accent(pal::RED);
    bool withTable = p.number() == 2;
    const IsoSpace& s = p.s();
    Pt m = p.fp.centre;
    double span = 16.0 * (p.fp.sizeX + p.fp.sizeY);
    shadowUnder(p, 0.6);
    p.begin();
    double poleTop = withTable ? 150 : 120;
    if (withTable) {
        // A round table with two stools under the umbrella.
        for (double du : {-1.3, 1.3}) {
            Pt q = s.at(p.fp.sizeX / 2.0 + du, p.fp.sizeY / 2.0 + 0.6);
            cylinder(p.cr, q, 12, 20, pal::WOOD);
        }
        cylinder(p.cr, m + Pt{0, 0}, 6, 30, pal::WOOD.shade());
        cylinder(p.cr, m + Pt{0, -30}, 44, 5, pal::WHITE.scaled(0.96));
    }
    cylinder(p.cr, m + Pt{0, 0}, 3.5, poleTop, Colour::hex(0xEEF2F5));
    // The canopy: eight panels, alternating accent and white.
    double rx = span * (withTable ? 0.62 : 0.8), ry = rx * 0.5;
    Pt apex = m + Pt{0, -poleTop - 26};
    Pt rim = m + Pt{0, -poleTop + 8};
    // The count must stay even for the colours to alternate all the way round; with an odd count
    // the first and last panels would both be cloth.
    int n = 8;
    for (int i = 0; i < n; ++i) {
        double a0 = M_PI * 2 * i / n, a1 = M_PI * 2 * (i + 1) / n;
        Pt e0 = rim + Pt{std::cos(a0) * rx, std::sin(a0) * ry};
        Pt e1 = rim + Pt{std::cos(a1) * rx, std::sin(a1) * ry};
        Colour c = i % 2 ? pal::WHITE : cloth;
        // Compares the panel's middle angle with light from the upper left. Panel 5 has its middle
        // at 247.5 degrees, giving a cosine of 0.92 and the light tone; panel 1, at 67.5, gives
        // -0.92 and the shaded one. Panels 3 to 6 come out light and the other four dark.
        double facing = std::cos((a0 + a1) / 2 + M_PI * 0.75);
        Colour tone = facing > 0.3 ? c.top() : (facing < -0.3 ? c.shade() : c);
        fillPolygon(p.cr, {apex, e0, e1}, tone);
    }
    for (int i = 0; i < n; ++i) {
        double a = M_PI * 2 * i / n;
        Pt e = rim + Pt{std::cos(a) * rx, std::sin(a) * ry};
        // Bead colours run opposite to the panels, so the bead at corner i contrasts with panel i,
        // which starts there.
        fillEllipse(p.cr, e.x, e.y + 2, 3, 3, i % 2 ? cloth : pal::WHITE);
    }
    fillEllipse(p.cr, apex.x, apex.y - 2, 3.5, 3.5, Colour::hex(0xEEF2F5));
    p.end();
}

// Low u is the wheel end. Handles and wheel are painted first, so the tray covers the parts of
// them that pass behind it.
void drawWheelbarrow(Piece& p) {
    Colour tray = p.accent(pal::BROWN);
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.5);
    p.begin();
    // Handles to the back (high u), the wheel at the front (low u).
    for (double v : {0.65, 1.35}) {
        edgeLine(p.cr, s.at(2.9, v, 24), s.at(0.55, v, 22), pal::WOOD.shade(), 4);
        edgeLine(p.cr, s.at(2.2, v, 0), s.at(2.1, v, 24), IRON, 3);
    }
    Pt w = s.at(0.5, 1.0, 14);
    bandedBlob(p.cr, w.x, w.y, 11, 13, Colour::hex(0x3B3B3B));
    fillEllipse(p.cr, w.x, w.y, 4, 4.5, Colour::hex(0xB9C2CB));
    // The tray: a box wider at the top.
    std::vector<Pt> left = {s.at(0.8, 0.55, 20), s.at(0.8, 1.45, 20), s.at(0.6, 1.6, 46),
                            s.at(0.6, 0.4, 46)};
    // Both visible sides share the corner points at (0.8, 0.55, 20) and (0.6, 0.4, 46); moving one
    // without the other would open the edge between them.
    std::vector<Pt> right = {s.at(0.8, 0.55, 20), s.at(2.2, 0.55, 20), s.at(2.45, 0.4, 46),
                             s.at(0.6, 0.4, 46)};
    // The upper opening is filled first in the darkest tone and acts as the inside of the tray. It
    // is larger than the base, 1.85 by 1.2 cells against 1.4 by 0.9, hence the sloping sides.
    fillPolygon(p.cr, diamond(s, 0.6, 2.45, 0.4, 1.6, 46), tray.shade().shade());
    fillPolygon(p.cr, left, tray);
    fillPolygon(p.cr, right, tray.shade());
    fillPolygon(p.cr,
                {s.at(0.9, 0.6, 30), s.at(2.2, 0.6, 30), s.at(2.2, 1.4, 30), s.at(0.9, 1.4, 30)},
                pal::SOIL);
    p.end();
}

void drawTool(Piece& p) {
    bool shovel = p.is("shovel");
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.5);
    p.begin();
    // A mound of soil the tool is stuck into.
    Pt m = p.fp.centre;
    bandedBlob(p.cr, m.x, m.y - 2, 24, 10, pal::SOIL);
    Pt grip = s.at(1.2, 0.7, 46), foot = s.at(1.0, 0.5, 6);
    if (shovel) {
        // The shaft precedes the blade, which then covers its lower end from 14 above the foot to
        // 8 below it.
        edgeLine(p.cr, foot, grip, pal::WOOD, 5);
        edgeLine(p.cr, grip + Pt{-6, 0}, grip + Pt{6, 0}, pal::WOOD.shade(), 5);
        fillPolygon(p.cr,
                    {foot + Pt{-9, -14}, foot + Pt{9, -14}, foot + Pt{7, 2}, foot + Pt{0, 8},
                     foot + Pt{-7, 2}},
                    pal::METAL);
        // The left half of the blade is painted again in a lighter tone, so the two halves meet in
        // a crease down the middle.
        fillPolygon(p.cr,
                    {foot + Pt{-9, -14}, foot + Pt{0, -14}, foot + Pt{0, 8}, foot + Pt{-7, 2}},
                    pal::METAL.top());
    } else {
        Pt head = s.at(1.0, 0.5, 46);
        edgeLine(p.cr, s.at(1.45, 0.65, 4), head, pal::WOOD, 5);
        cairo_new_path(p.cr);
        cairo_move_to(p.cr, head.x - 26, head.y + 12);
        // The control points lie 6 above the shaft's end and the tips 12 below, so the curve peaks
        // only 1.5 above the shaft and seems to sit on it.
        cairo_curve_to(p.cr, head.x - 12, head.y - 6, head.x + 12, head.y - 6, head.x + 26,
                       head.y + 12);
        setColour(p.cr, pal::METAL.shade());
        cairo_set_line_width(p.cr, 6);
        cairo_stroke(p.cr);
    }
    p.end();
}

void drawGameBox(Piece& p) {
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.6);
    p.begin();
    // A toy chest with its lid open and balls on top.
    isoBoxFaces(p.cr, s, 0.35, 1.65, 0.4, 2.6, 0, 44, Colour::hex(0x4A90D9),
                Colour::hex(0x4A90D9).shade(), Colour::hex(0x4A90D9).top());
    // Panels start at v 0.6, 1.3 and 2.0 and are 0.4 wide, leaving 0.2 at both ends of the chest.
    // They lie in the plane of its left face, so they must follow the box.
    for (int i = 0; i < 3; ++i) {
        double v = 0.6 + i * 0.7;
        auto q = std::vector<Pt>{s.at(0.35, v, 12), s.at(0.35, v + 0.4, 12),
                                 s.at(0.35, v + 0.4, 32), s.at(0.35, v, 32)};
        fillPolygon(p.cr, q, i == 1 ? pal::YELLOW : pal::RED);
    }
    // The raised lid stands along the far edge and is painted before the balls, which are in front
    // of it.
    isoBox(p.cr, s, 1.5, 1.7, 0.4, 2.6, 44, 80, Colour::hex(0x3E7FCF));
    const Colour balls[3] = {pal::RED, pal::YELLOW, pal::GREEN};
    for (int i = 0; i < 3; ++i) {
        Pt q = s.at(0.9, 0.9 + i * 0.6, 50);
        bandedBlob(p.cr, q.x, q.y, 11, 11, balls[i]);
    }
    p.end();
}

void drawSoda(Piece& p) {
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.6);
    p.begin();
    isoBoxFaces(p.cr, s, 0.3, 1.7, 0.5, 1.7, 0, 50, Colour::hex(0xF2E6D0),
                Colour::hex(0xF2E6D0).shade(), pal::WOOD.top());
    fillPolygon(p.cr,
                {s.at(0.3, 0.7, 14), s.at(0.3, 1.5, 14), s.at(0.3, 1.5, 38), s.at(0.3, 0.7, 38)},
                Colour::hex(0x4FAF4B));
    // Bottles on the counter.
    const Colour drinks[4] = {pal::RED, pal::ORANGE, pal::GREEN, pal::PURPLE};
    // Counts down so that bottles go from far (v 1.59) to near (v 0.75) and each nearer one covers
    // its neighbour. The neck starts where the 14-high body ends.
    for (int i = 3; i >= 0; --i) {
        Pt q = s.at(0.6, 0.75 + i * 0.28, 50);
        cylinder(p.cr, q, 3.5, 14, drinks[i]);
        cylinder(p.cr, q + Pt{0, -14}, 1.6, 5, drinks[i]);
    }
    for (double u : {0.35, 1.6}) {
        for (double v : {0.55, 1.6}) {
            isoBox(p.cr, s, u, u + 0.08, v, v + 0.08, 50, 82, pal::WHITE);
        }
    }
    // Striped canopy.
    for (int k = 0; k < 6; ++k) {
        // Six equal stripes share the 1.3 cells from v 0.45 to 1.75. The roof rises from 82 to 92
        // towards the back, and 82 is also the height of the posts that carry it.
        double v0 = 0.45 + 1.3 * k / 6, v1 = 0.45 + 1.3 * (k + 1) / 6;
        Colour c = k % 2 ? pal::WHITE : pal::RED;
        fillPolygon(p.cr,
                    {s.at(0.2, v0, 82), s.at(1.8, v0, 92), s.at(1.8, v1, 92), s.at(0.2, v1, 82)},
                    c.top());
        fillPolygon(
            p.cr, {s.at(0.2, v0, 82), s.at(0.2, v1, 82), s.at(0.2, v1, 92), s.at(0.2, v0, 74)}, c);
    }
    p.end();
}

void drawDogHouse(Piece& p) {
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.6);
    p.begin();
    const Colour wall = Colour::hex(0xD9A065);
    isoBoxFaces(p.cr, s, 0.35, 1.65, 0.35, 1.65, 0, 40, wall, wall.shade(), wall.top());
    // Arched doorway on the left face.
    Pt a = s.at(0.35, 0.75, 0), b = s.at(0.35, 1.25, 0);
    cairo_new_path(p.cr);
    cairo_move_to(p.cr, a.x, a.y);
    cairo_line_to(p.cr, a.x, a.y - 20);
    // The sides go up 20 and the control points sit at 34, so the arch peaks about 30.5 above the
    // sill, not 34.
    cairo_curve_to(p.cr, a.x, a.y - 34, b.x, b.y - 34, b.x, b.y - 20);
    cairo_line_to(p.cr, b.x, b.y);
    cairo_close_path(p.cr);
    setColour(p.cr, Colour::hex(0x3B2B20));
    cairo_fill(p.cr);
    // Roof: two slopes over a ridge along u.
    Pt r0 = s.at(0.25, 1.0, 66), r1 = s.at(1.75, 1.0, 66);
    // The far slope comes first and the near one second. Both share the ridge points, and their
    // eaves at 36 hang a little below the wall tops at 40.
    fillPolygon(p.cr, {s.at(0.25, 1.75, 36), s.at(1.75, 1.75, 36), r1, r0}, pal::RED.top());
    fillPolygon(p.cr, {s.at(0.25, 0.25, 36), s.at(1.75, 0.25, 36), r1, r0}, pal::RED.shade());
    // The gable closes the front under the roof. At v 0.35 the slope has climbed from 36 to
    // exactly 40, the wall height, so the triangle's lower corners meet both wall and roof.
    fillPolygon(p.cr, {s.at(0.35, 0.35, 40), s.at(0.35, 1.65, 40), s.at(0.35, 1.0, 62)}, wall);
    p.end();
}

// The posts are drawn separately: the far one before the stone ring, which hides its foot, and the
// near one after the water.
void drawWell(Piece& p) {
    const IsoSpace& s = p.s();
    Pt m = p.fp.centre + Pt{0, 4};
    shadowUnder(p, 0.6);
    p.begin();
    for (double v : {1.0}) {
        isoBox(p.cr, s, 1.55, 1.65, v - 0.05, v + 0.05, 0, 86, pal::WOOD);
    }
    cylinder(p.cr, m, 38, 34, pal::STONE);
    for (int i = 0; i < 4; ++i) {
        edgeLine(p.cr, {m.x - 38, m.y - 8 - i * 8.0}, {m.x - 30, m.y - 8 - i * 8.0},
                 pal::STONE.shade());
    }
    // The water is 30 wide from the centre and the ring 38, which leaves a stone rim of 8 showing.
    fillEllipse(p.cr, m.x, m.y - 34, 30, 14, pal::WATER_DEEP);
    fillEllipse(p.cr, m.x - 6, m.y - 36, 10, 4, pal::WATER);
    isoBox(p.cr, s, 0.35, 0.45, 0.95, 1.05, 0, 86, pal::WOOD);
    // Crossbar with the bucket, then the little roof.
    edgeLine(p.cr, s.at(0.4, 1.0, 72), s.at(1.6, 1.0, 72), pal::WOOD.shade(), 4);
    Pt hook = s.at(1.0, 1.0, 72);
    edgeLine(p.cr, hook, hook + Pt{0, 22}, IRON, 1.2);
    // The bucket's base hangs 34 below the crossbar and it is 10 high, so its top is at 24, just
    // below the end of the rope.
    cylinder(p.cr, hook + Pt{0, 34}, 7, 10, Colour::hex(0x4A90D9));
    Pt r0 = s.at(0.2, 1.0, 104), r1 = s.at(1.8, 1.0, 104);
    fillPolygon(p.cr, {s.at(0.2, 1.6, 82), s.at(1.8, 1.6, 82), r1, r0}, pal::TERRACOTTA.top());
    fillPolygon(p.cr, {s.at(0.2, 0.4, 82), s.at(1.8, 0.4, 82), r1, r0}, pal::TERRACOTTA.shade());
    // The wooden gable is at the low-u end, towards the viewer, so it comes after both slopes.
    fillPolygon(p.cr, {s.at(0.2, 0.4, 82), s.at(0.2, 1.6, 82), r0}, pal::WOOD);
    p.end();
}

// Number 2 has a pumpkin head and a blue shirt; other numbers have a straw-hatted head and a red
// one. Pole, patch, hands and eyes are common to both.
void drawScarecrow(Piece& p) {
    bool pumpkin = p.number() == 2;
    Pt m = p.fp.centre + Pt{0, 4};
    cairo_t* cr = p.cr;
    shadowUnder(p, 0.45);
    p.begin();
    edgeLine(cr, m, m + Pt{0, -96}, pal::WOOD.shade(), 4);
    edgeLine(cr, m + Pt{-21, -66}, m + Pt{21, -66}, pal::WOOD.shade(), 4);
    // Shirt with patches, straw hands.
    Colour shirt = pumpkin ? Colour::hex(0x4A90D9) : Colour::hex(0xD2453B);
    fillPolygon(cr, {m + Pt{-22, -72}, m + Pt{22, -72}, m + Pt{14, -34}, m + Pt{-14, -34}}, shirt);
    fillPolygon(cr, {m + Pt{4, -72}, m + Pt{22, -72}, m + Pt{14, -34}, m + Pt{4, -34}},
                shirt.shade());
    fillRect(cr, m.x - 10, m.y - 56, 8, 8, pal::YELLOW);
    // Hands are centred 23 out, just past the arm pole's ends at 21, so they cover them.
    for (double dx : {-23.0, 23.0}) {
        fillEllipse(cr, m.x + dx, m.y - 64, 5, 4, pal::STRAW);
    }
    if (pumpkin) {
        bandedBlob(cr, m.x, m.y - 82, 14, 12, pal::ORANGE);
        // The stalk starts at 94, the top of the pumpkin (82 plus 12), and also covers the end of
        // the pole at 96.
        edgeLine(cr, m + Pt{0, -94}, m + Pt{2, -98}, pal::FOLIAGE_DARK, 3);
    } else {
        bandedBlob(cr, m.x, m.y - 82, 11, 12, Colour::hex(0xE9D7A8));
        fillPolygon(cr, {m + Pt{-20, -90}, m + Pt{20, -90}, m + Pt{8, -96}, m + Pt{-8, -96}},
                    pal::STRAW);
        fillPolygon(cr, {m + Pt{-9, -96}, m + Pt{9, -96}, m + Pt{6, -106}, m + Pt{-6, -106}},
                    pal::STRAW.shade());
    }
    // Eyes come after either head, at the same height of 82, so both heads have to keep that
    // centre.
    fillEllipse(cr, m.x - 4, m.y - 82, 1.6, 1.6, pal::OUTLINE);
    fillEllipse(cr, m.x + 4, m.y - 82, 1.6, 1.6, pal::OUTLINE);
    p.end();
}

void drawGrassCutter(Piece& p) {
    const IsoSpace& s = p.s();
    shadowUnder(p, 0.55);
    p.begin();
    const Colour body = Colour::hex(0xD2453B);
    // The far wheels go before the body and the near pair after it, so the body sits between them.
    // Only the near wheels receive hubs.
    for (double u : {0.55, 1.45}) {
        Pt w = s.at(u, 1.45, 8);
        bandedBlob(p.cr, w.x, w.y, 8, 9, Colour::hex(0x3B3B3B));
    }
    edgeLine(p.cr, s.at(1.4, 1.0, 26), s.at(1.8, 1.0, 48), IRON, 4);
    edgeLine(p.cr, s.at(1.8, 0.8, 48), s.at(1.8, 1.2, 48), IRON, 5);
    isoBox(p.cr, s, 0.45, 1.55, 0.55, 1.45, 8, 26, body);
    Pt eng = s.at(1.0, 1.0, 26);
    // The engine stands on the body's top at 26, so it can be painted only after the body.
    cylinder(p.cr, eng, 12, 12, Colour::hex(0x3B3B3B));
    for (double u : {0.55, 1.45}) {
        Pt w = s.at(u, 0.55, 8);
        bandedBlob(p.cr, w.x, w.y, 8, 9, Colour::hex(0x3B3B3B));
        fillEllipse(p.cr, w.x, w.y, 3, 3, pal::METAL);
    }
    p.end();
}

// The blanket lies flat, so no shadow is drawn under it. The things on it are placed in screen
// offsets from the plot's centre, not in cells.
void drawPicnic(Piece& p) {
    cairo_t* cr = p.cr;
    // The blanket is centred on the plot, just inside the 244-wide picture.
    double cu = p.fp.sizeX / 2.0, cv = p.fp.sizeY / 2.0, r = 1.84;
    IsoSpace s = p.s();
    p.begin();
    auto blanket = diamond(s, cu - r, cu + r, cv - r, cv + r, 0);
    fillPolygon(cr, blanket, Colour::hex(0xFBF4E6));
    // Gingham: red bands both ways, darker where they cross.
    const Colour band = Colour::hex(0xD2453B, 0.45);
    // Bands start at -1.69 and repeat every 0.55 up to 1.61, seven each way. At 0.45 opacity a
    // single band covers 45 percent of the cloth and a crossing about 70.
    for (double t = -r + 0.15; t < r; t += 0.55) {
        fillPolygon(cr, diamond(s, cu + t, cu + t + 0.25, cv - r, cv + r, 0), band);
        fillPolygon(cr, diamond(s, cu - r, cu + r, cv + t, cv + t + 0.25, 0), band);
    }
    Pt c = p.fp.centre;
    // A basket, fruit, cups and a plate.
    Pt b = c + Pt{-30, -12};
    cylinder(cr, b, 26, 24, Colour::hex(0xC9A15A));
    for (int i = 1; i < 3; ++i) {
        edgeLine(cr, {b.x - 26, b.y - 8.0 * i}, {b.x + 26, b.y - 8.0 * i},
                 Colour::hex(0xC9A15A).shade());
    }
    cairo_new_path(cr);
    cairo_arc(cr, b.x, b.y - 24, 20, M_PI, 2 * M_PI);
    setColour(cr, Colour::hex(0xC9A15A).shade());
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    bandedBlob(cr, c.x + 38, c.y - 10, 9, 9, pal::RED);
    // The second fruit is 12 to the right of the first and each is 18 wide, so it overlaps; being
    // lower on screen, it is painted later.
    bandedBlob(cr, c.x + 50, c.y - 4, 9, 9, pal::RED.mix(pal::YELLOW, 0.4));
    cylinder(cr, c + Pt{10, 16}, 6, 10, pal::WHITE);
    cylinder(cr, c + Pt{32, 22}, 6, 10, pal::WHITE);
    fillEllipse(cr, c.x + 60, c.y + 18, 18, 8, pal::WHITE);
    fillEllipse(cr, c.x + 60, c.y + 16, 11, 4, Colour::hex(0xF28B2D));
    p.end();
}

}  // namespace artgen
