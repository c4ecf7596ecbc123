// Farm animals: the hen and the chicken, the cow and the sheep.
#include <cmath>

#include "world/Families.h"
#include "world/Living.h"

namespace artgen {

namespace {
// PATCH also paints the cow's eye, nostrils and tail tuft, so a new patch colour changes those
// too. FACE holds the same value separately for the sheep's face and legs.
const Colour HIDE = Colour::hex(0xF6F1E6);
const Colour PATCH = Colour::hex(0x4A3A2E);
const Colour MUZZLE = Colour::hex(0xF2A9A0);
const Colour HOOF = Colour::hex(0x3B2B20);
const Colour WOOL = Colour::hex(0xF4F0E6);
const Colour FACE = Colour::hex(0x4A3A2E);

// A positive swing moves the foot right by 6 units per unit while the hip stays put. Length is the
// vertical drop, so a swung leg is drawn slightly longer rather than lifting its hoof.
void leg(cairo_t* cr, Pt hip, double length, double swing, const Colour& c) {
    Pt foot = hip + Pt{swing * 6, length};
    edgeLine(cr, hip, foot, c, 7);
    fillEllipse(cr, foot.x, foot.y, 4, 2.5, HOOF);
}
}  // namespace

// The cow faces left in fixed canvas coordinates, and later shapes cover earlier ones, so the
// drawing order gives the depth.
void drawCow(Canvas& c, const AnimalPose& pose) {
    cairo_t* cr = c.cr();
    softShadow(cr, 80, 92, 64, 14);
    c.beginObject();
    // Canvas y grows downward, so a positive bob raises the whole animal, hooves included, while
    // the shadow stays where it is.
    double lift = -pose.bob;
    // Far legs, tail, body, near legs, head.
    leg(cr, {108, 68 + lift}, 24, -pose.step, HIDE.shade());
    // Diagonal legs share a sign: at step 1 this far foreleg and the near hind leg move 6 right,
    // and the other two 6 left.
    leg(cr, {54, 68 + lift}, 24, pose.step, HIDE.shade());
    // The angle is measured from straight down. At tail 0 it is 0.5 radians, which puts the tip
    // about 7 right of the root and 26 below it.
    double ta = 0.5 + pose.tail * 0.35;
    Pt tailRoot{124, 46 + lift};
    Pt tailEnd = tailRoot + Pt{std::sin(ta) * 14, std::cos(ta) * 30};
    edgeLine(cr, tailRoot, tailEnd, HIDE.shade(), 3);
    fillEllipse(cr, tailEnd.x, tailEnd.y, 3.5, 5, PATCH);
    bandedBlob(cr, 84, 52 + lift, 44, 24, HIDE);
    fillEllipse(cr, 96, 44 + lift, 14, 10, PATCH);
    fillEllipse(cr, 66, 60 + lift, 10, 7, PATCH);
    fillEllipse(cr, 110, 58 + lift, 8, 9, PATCH.top());
    fillEllipse(cr, 80, 74 + lift, 9, 4, MUZZLE);  // udder
    leg(cr, {100, 70 + lift}, 22, pose.step, HIDE);
    leg(cr, {60, 70 + lift}, 22, -pose.step, HIDE);
    double drop = pose.headDrop * 20;
    Pt head{34, 44 + drop + lift};
    // The neck starts at a fixed shoulder and ends behind the head, so it stretches as the head
    // drops; at headDrop 1 the head's centre goes from y 44 to 64.
    edgeLine(cr, {52, 46 + lift}, head + Pt{6, 0}, HIDE, 16);
    bandedBlob(cr, head.x, head.y, 15, 13, HIDE);
    fillEllipse(cr, head.x - 8, head.y + 8, 10, 7, MUZZLE);
    fillEllipse(cr, head.x - 11, head.y + 8, 1.5, 1.5, PATCH);
    fillEllipse(cr, head.x - 5, head.y + 8, 1.5, 1.5, PATCH);
    fillEllipse(cr, head.x - 4, head.y - 3, 2.2, 2.4, PATCH);
    fillEllipse(cr, head.x + 12, head.y - 6, 7, 4, HIDE.shade());  // ear
    strokePolyline(cr, {head + Pt{-6, -10}, head + Pt{-10, -17}}, Colour::hex(0xE8DCC0), 3);
    strokePolyline(cr, {head + Pt{4, -11}, head + Pt{6, -18}}, Colour::hex(0xE8DCC0), 3);
    c.endObject(2);
}

void drawSheep(Canvas& c, const AnimalPose& pose) {
    cairo_t* cr = c.cr();
    softShadow(cr, 82, 104, 48, 12);
    c.beginObject();
    double lift = -pose.bob;
    leg(cr, {104, 86 + lift}, 18, -pose.step, FACE.shade());
    leg(cr, {66, 86 + lift}, 18, pose.step, FACE.shade());
    // A woolly body of overlapping puffs.
    const double puffs[][3] = {{70, 70, 16}, {90, 64, 17}, {108, 72, 15}, {100, 84, 15},
                               {78, 86, 16}, {60, 80, 14}, {86, 76, 20}};
    // Each entry is centre x, centre y and radius. The largest puff comes last and covers the
    // seams in the middle.
    for (const auto& q : puffs) {
        bandedBlob(cr, q[0], q[1] + lift, q[2], q[2] * 0.9, WOOL);
    }
    leg(cr, {96, 90 + lift}, 16, pose.step, FACE);
    leg(cr, {70, 90 + lift}, 16, -pose.step, FACE);
    double drop = pose.headDrop * 14;
    // There is no neck to stretch, so the drop is 14 rather than the cow's 20, and the head's
    // parts are all offset from this point.
    Pt head{44, 70 + drop + lift};
    // Drawn before the face, which leaves about 7 units of wool showing above it.
    bandedBlob(cr, head.x + 4, head.y - 10, 11, 9, WOOL);
    bandedBlob(cr, head.x, head.y, 10, 12, FACE);
    fillEllipse(cr, head.x - 4, head.y - 2, 2, 2.2, pal::WHITE);
    fillEllipse(cr, head.x + 10, head.y - 5, 7, 3.5, FACE.shade());
    c.endObject(2);
}

void drawCowPicture(Piece& p) {
    // A still picture uses the same routine as a posed one, so changes to the cow show in both.
    drawCow(p.canvas, AnimalPose{});
}
void drawSheepPicture(Piece& p) {
    drawSheep(p.canvas, AnimalPose{});
}

// One routine draws two birds: "hen" gives a brown one sitting on straw, and any other name a
// white one standing with chicks.
void drawHen(Piece& p) {
    cairo_t* cr = p.cr;
    bool nest = p.is("hen");
    Pt m = p.fp.centre + Pt{0, 4};
    softShadow(cr, m.x, m.y, 36, 14);
    p.begin();
    const Colour feather = nest ? Colour::hex(0xB5652E) : Colour::hex(0xF7F2E8);
    if (nest) {
        bandedBlob(cr, m.x, m.y - 4, 34, 14, pal::STRAW);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            // Each straw runs from an inner ellipse to a wider one half a radian further round, so
            // the eight look woven rather than like spokes.
            edgeLine(cr, {m.x + std::cos(a) * 28, m.y - 4 + std::sin(a) * 9},
                     {m.x + std::cos(a + 0.5) * 34, m.y - 6 + std::sin(a + 0.5) * 12},
                     pal::STRAW.shade(), 1.5);
        }
    } else {
        for (double dx : {-6.0, 6.0}) {
            edgeLine(cr, {m.x + dx, m.y - 10}, {m.x + dx, m.y}, Colour::hex(0xF2A93B), 3);
        }
    }
    // The standing body is 2 higher, its underside at m.y - 6, which hides the tops of the legs
    // starting at m.y - 10.
    double body = nest ? m.y - 22 : m.y - 24;
    // Tail feathers, body, wing, head with comb and beak.
    fillPolygon(cr, {{m.x + 14, body - 4}, {m.x + 34, body - 26}, {m.x + 30, body + 4}},
                feather.shade());
    bandedBlob(cr, m.x, body, 24, 18, feather);
    fillEllipse(cr, m.x + 4, body + 2, 13, 8, feather.shade());
    Pt head{m.x - 16, body - 18};
    bandedBlob(cr, head.x, head.y, 10, 10, feather);
    fillPolygon(cr,
                {head + Pt{-4, -8}, head + Pt{-2, -15}, head + Pt{2, -10}, head + Pt{5, -16},
                 head + Pt{6, -7}},
                pal::RED);
    fillPolygon(cr, {head + Pt{-9, -2}, head + Pt{-17, 1}, head + Pt{-9, 3}},
                Colour::hex(0xF2A93B));
    fillEllipse(cr, head.x - 7, head.y + 6, 2.5, 3.5, pal::RED);
    fillEllipse(cr, head.x - 3, head.y - 3, 1.8, 1.8, pal::OUTLINE);
    if (!nest) {
        // Two chicks at her feet.
        for (double dx : {30.0, 42.0}) {
            // The chicks overlap by 2 units, and the right one is drawn second so its beak shows
            // against the left one.
            bandedBlob(cr, m.x + dx, m.y - 6, 7, 6, pal::YELLOW);
            fillPolygon(
                cr, {{m.x + dx - 7, m.y - 7}, {m.x + dx - 11, m.y - 6}, {m.x + dx - 7, m.y - 4}},
                Colour::hex(0xF28B2D));
        }
    }
    p.end();
}

}  // namespace artgen
