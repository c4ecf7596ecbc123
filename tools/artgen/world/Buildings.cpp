// Houses and other buildings: walls with doors and windows under a gable roof, glass houses,
// the bridge and the garden's raised bed.
#include <cmath>
#include <utility>
#include <vector>

#include "core/Seeded.h"
#include "world/Families.h"

namespace artgen {

namespace {

const Colour WINDOW = Colour::hex(0x9FD3EA);
const Colour DOOR = Colour::hex(0x8A5A32);
const Colour TRIM = Colour::hex(0xFFF7EA);
const std::vector<Colour> RAINBOW = {Colour::hex(0xE8443A), Colour::hex(0xF5A623),
                                     Colour::hex(0xF8E71C), Colour::hex(0x7ED321),
                                     Colour::hex(0x4A90E2), Colour::hex(0x9B59B6)};

// Wall lines in cells. The sides u0 and v0 are the two that face the viewer, and they meet at the
// near corner; larger u or v lies farther back.
struct GroundRect {
    double u0, u1, v0, v1;
};

// A quad on the left (u = u0) or right (v = v0) face of a box; t runs along the face, 0..1.
std::vector<Pt> faceQuad(const IsoSpace& s, const GroundRect& b, bool left, double t0, double t1,
                         double z0, double z1) {
    // On both faces t = 0 is the shared near corner (u0, v0), and t grows toward the back.
    auto at = [&](double t, double z) {
        return left ? s.at(b.u0, b.v0 + (b.v1 - b.v0) * t, z)
                    : s.at(b.u0 + (b.u1 - b.u0) * t, b.v0, z);
    };
    // Callers rely on this corner order: 0 and 1 are the bottom edge, 0 and 3 the upright at t0, 1
    // and 2 the upright at t1. With z0 equal to z1 the quad shrinks to a level line, with t0 equal
    // to t1 to an upright one, and corner 0 alone serves as a point on the wall.
    return {at(t0, z0), at(t1, z0), at(t1, z1), at(t0, z1)};
}

double faceLength(const GroundRect& b, bool left) {
    // Cells to drawing units: the edge of a 64 × 32 tile runs 32 across and 16 down, and the root
    // of 32² + 16² is 35.777. Callers divide by the result to turn a width in units into a share
    // of t, so the face must not have zero length.
    return (left ? b.v1 - b.v0 : b.u1 - b.u0) * 35.777;
}

const Colour BLOOMS[3] = {Colour::hex(0xE8407A), Colour::hex(0xF3D23B), Colour::hex(0xD2453B)};

// A box of flowers on a window's sill.
void flowerBox(cairo_t* cr, const IsoSpace& s, const GroundRect& b, bool left, double t0, double t1,
               double z) {
    const Colour wood = left ? pal::WOOD : pal::WOOD.shade();
    fillPolygon(cr, faceQuad(s, b, left, t0, t1, z - 9, z - 2), wood);
    int n = 5;
    for (int k = 0; k < n; ++k) {
        // Corner 0 depends just on the first t and the first z, so the t0 passed as the second t
        // has no effect here.
        Pt q = faceQuad(s, b, left, t0 + (t1 - t0) * (k + 0.5) / n, t0, z, z)[0];
        fillEllipse(cr, q.x, q.y - 1, 3.2, 2.6, left ? pal::FOLIAGE_LIGHT : pal::FOLIAGE);
        fillEllipse(cr, q.x + 0.5, q.y - 3, 1.8, 1.8, BLOOMS[k % 3]);
    }
}

void window(cairo_t* cr, const IsoSpace& s, const GroundRect& b, bool left, double centreT,
            double widthUnits, double z0, double z1, bool flowers = false) {
    // The width comes in units and is turned into a share of the face, so a window keeps its size
    // on long and short walls alike. On a face of 3 cells, 107.3 units, a 22-unit window takes
    // 0.205 of t.
    double half = widthUnits / faceLength(b, left) / 2;
    double t0 = centreT - half, t1 = centreT + half;
    double frame = 2.5 / faceLength(b, left);
    Colour glass = left ? WINDOW : WINDOW.shade();
    Colour trim = left ? TRIM : TRIM.shade();
    // The trim is a larger quad painted first; the glass laid over it leaves a border of 2.5 units
    // at the sides and 3 above and below.
    fillPolygon(cr, faceQuad(s, b, left, t0 - frame, t1 + frame, z0 - 3, z1 + 3), trim);
    fillPolygon(cr, faceQuad(s, b, left, t0, t1, z0, z1), glass);
    // A glint in the upper left pane, the cross bars over it.
    double tm = (t0 + t1) / 2, zm = (z0 + z1) / 2;
    fillPolygon(cr, faceQuad(s, b, left, t0, tm, zm, z1), glass.top());
    // With both t values at tm, corners 0 and 3 are the ends of the upright bar; the level bar
    // below uses corners 0 and 1 in the same way.
    auto q = faceQuad(s, b, left, tm, tm, z0, z1);
    edgeLine(cr, q[0], q[3], trim, 2);
    q = faceQuad(s, b, left, t0, t1, zm, zm);
    edgeLine(cr, q[0], q[1], trim, 2);
    // The sill.
    fillPolygon(cr, faceQuad(s, b, left, t0 - 2 * frame, t1 + 2 * frame, z0 - 5, z0 - 2),
                trim.shade());
    if (flowers) {
        // The box hangs from z0 - 13 to z0 - 6, just below the sill, and is painted last so that
        // its blooms overlap the sill.
        flowerBox(cr, s, b, left, t0 - frame, t1 + frame, z0 - 4);
    }
}

void door(cairo_t* cr, const IsoSpace& s, const GroundRect& b, bool left, double centreT,
          double widthUnits, double height, const Colour& colour) {
    double half = widthUnits / faceLength(b, left) / 2;
    double frame = 3 / faceLength(b, left);
    Colour c = left ? colour : colour.shade();
    // Frame and leaf start at z 0 on the wall's plane and are painted over the plinth, so the
    // height counts from the ground and not from the plinth's top.
    fillPolygon(cr,
                faceQuad(s, b, left, centreT - half - frame, centreT + half + frame, 0, height + 3),
                left ? TRIM : TRIM.shade());
    fillPolygon(cr, faceQuad(s, b, left, centreT - half, centreT + half, 0, height), c);
    // Two upright joints, at one and two thirds of the width, divide the leaf into three boards.
    for (int i = 1; i < 3; ++i) {
        double t = centreT - half + 2 * half * i / 3;
        auto q = faceQuad(s, b, left, t, t, 2, height - 2);
        edgeLine(cr, q[0], q[3], c.shade());
    }
    auto k = faceQuad(s, b, left, centreT + half * 0.6, centreT + half * 0.6, height * 0.45,
                      height * 0.45);
    fillEllipse(cr, k[0].x, k[0].y, 1.8, 1.8, Colour::hex(0xF3D23B));
}

// Roof slopes cut in bands parallel to the ridge: one colour gives tile rows, several give
// stripes.
void roof(cairo_t* cr, const IsoSpace& s, const GroundRect& b, double over, double zEave,
          double rise, bool alongU, const std::vector<Colour>& bands, const Colour& gable) {
    // The roof's own outline, the walls widened by the overhang on all four sides. The gable below
    // uses b instead, since it belongs to the wall.
    GroundRect r{b.u0 - over, b.u1 + over, b.v0 - over, b.v1 + over};
    // The slope runs on past the wall, so its eave ends lower than the wall's top. With walls 2.4
    // cells deep, over = 0.12 and rise = 80, the drop is 80 × 0.12 / 1.32 = 7.3 units.
    // drawGreenhouse repeats this sum for its glazing bars, so the two must change together.
    double drop = rise * over / ((alongU ? (b.v1 - b.v0) : (b.u1 - b.u0)) / 2 + over);
    double ze = zEave - drop;
    Pt r0, r1;
    // Both slopes list their corners as eave, eave, ridge, ridge, with 0 under 3 and 1 under 2.
    // The banding below depends on that order.
    std::vector<Pt> back, front, gableTri;
    // A ridge along u puts the gable on the left face and the near slope over the right one; a
    // ridge along v does the reverse. The gable's tip is lowered by the same amount as the eave,
    // which tucks it under the ridge.
    if (alongU) {
        double vm = (b.v0 + b.v1) / 2;
        r0 = s.at(r.u0, vm, zEave + rise);
        r1 = s.at(r.u1, vm, zEave + rise);
        back = {s.at(r.u0, r.v1, ze), s.at(r.u1, r.v1, ze), r1, r0};
        front = {s.at(r.u0, r.v0, ze), s.at(r.u1, r.v0, ze), r1, r0};
        gableTri = {s.at(b.u0, b.v0, zEave), s.at(b.u0, b.v1, zEave),
                    s.at(b.u0, vm, zEave + rise - rise * over / ((b.v1 - b.v0) / 2 + over))};
    } else {
        double um = (b.u0 + b.u1) / 2;
        r0 = s.at(um, r.v0, zEave + rise);
        r1 = s.at(um, r.v1, zEave + rise);
        back = {s.at(r.u1, r.v0, ze), s.at(r.u1, r.v1, ze), r1, r0};
        front = {s.at(r.u0, r.v0, ze), s.at(r.u0, r.v1, ze), r1, r0};
        gableTri = {s.at(b.u0, b.v0, zEave), s.at(b.u1, b.v0, zEave),
                    s.at(um, b.v0, zEave + rise - rise * over / ((b.u1 - b.u0) / 2 + over))};
    }
    // Which slope faces the light: the one turned up-left.
    Colour (*backTone)(const Colour&) = alongU ? [](const Colour& c) { return c.top(); }
                                               : [](const Colour& c) { return c.shade(); };
    // These lambdas must stay without captures, or they would no longer convert to the plain
    // function pointers that slope() takes.
    Colour (*frontTone)(const Colour&) =
        alongU ? [](const Colour& c) { return c.shade(); } : [](const Colour& c) { return c; };
    fillPolygon(cr, gableTri, alongU ? gable : gable.shade());
    auto slope = [&](const std::vector<Pt>& q, Colour (*tone)(const Colour&)) {
        // A single colour is cut into 5 rows with a dark line at each of the 4 joints. Several
        // colours get one band each and no lines, the first at the eave and the last at the ridge:
        // RAINBOW runs from red below to violet on top. The list must hold at least one colour,
        // since the first is read here and again for the ridge cap.
        int n = bands.size() > 1 ? static_cast<int>(bands.size()) : 5;
        for (int k = 0; k < n; ++k) {
            double t0 = double(k) / n, t1 = double(k + 1) / n;
            Colour c = tone(bands[bands.size() > 1 ? k : 0]);
            fillPolygon(cr,
                        {lerp(q[0], q[3], t0), lerp(q[1], q[2], t0), lerp(q[1], q[2], t1),
                         lerp(q[0], q[3], t1)},
                        c);
            if (bands.size() == 1 && k > 0) {
                edgeLine(cr, lerp(q[0], q[3], t0), lerp(q[1], q[2], t0), c.shade());
            }
        }
    };
    // The far slope goes first so that the near one covers it where they overlap on screen.
    slope(back, backTone);
    slope(front, frontTone);
    // Ridge cap.
    edgeLine(cr, r0, r1, bands[0].shade().shade(), 3);
}

// The table in houseLooks() names just the fields that differ from these defaults. Its designated
// initialisers must follow the order of declaration, so moving a field here means reordering the
// entries there.
struct HouseLook {
    double inset = 0.3;  // cells
    double wall = 90;    // wall height
    double rise = 60;    // roof rise
    bool alongU = true;  // ridge direction
    Colour wallColour = pal::PLASTER;
    std::vector<Colour> roofColours = {pal::TERRACOTTA};
    int storeys = 1;
    // windowsLeft also places the door: exactly one window puts the door at 0.3 of the left face
    // with the window at 0.72, and any other count puts the door in the middle.
    int windowsLeft = 1, windowsRight = 2;
    bool chimney = false;
    bool plankWalls = false;
    double depthCut = 0;      // part of the footprint (along v) left as a yard in front
    bool accentRoof = false;  // the variant's colour, if any, roofs it
    bool home = false;        // flower boxes under the ground floor's windows, a doorstep
    double yardU = 0;         // part of the footprint (along u) left free before the door
};

void plankLines(cairo_t* cr, const IsoSpace& s, const GroundRect& b, double wall, const Colour& c) {
    // Starting at 12 keeps the first joint clear of the plinth, whose top is at 6; the loop stops
    // short of the wall's top.
    for (double z = 12; z < wall; z += 12) {
        auto l = faceQuad(s, b, true, 0, 1, z, z);
        edgeLine(cr, l[0], l[1], c.shade());
        auto r = faceQuad(s, b, false, 0, 1, z, z);
        edgeLine(cr, r[0], r[1], c.shade().shade());
    }
}

void house(Piece& p, const HouseLook& h) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    int sx = p.fp.sizeX, sy = p.fp.sizeY;
    // drawHouse() works out the same rectangle for the extras it adds, so a change to this sum
    // must be made there too. The insets and yards together must leave some wall standing.
    GroundRect b{h.inset + h.yardU, sx - h.inset, h.inset + h.depthCut, sy - h.inset};
    Pt c = s.at((b.u0 + b.u1) / 2, (b.v0 + b.v1) / 2);
    // The shadow is centred under the walls rather than the footprint, so it follows a house
    // pushed back by a yard. It comes before begin() and so stays out of the outlined object.
    softShadow(cr, c.x, c.y, 16 * (sx + sy) * 0.5, 8 * (sx + sy) * 0.5);
    p.begin();
    // A low stone plinth, then the walls.
    isoBox(cr, s, b.u0 - 0.05, b.u1 + 0.05, b.v0 - 0.05, b.v1 + 0.05, 0, 6, pal::STONE);
    // The foundation's dressed blocks.
    for (double t = b.u0 + 0.45; t < b.u1; t += 0.6) {
        // The joints lie on the plinth's face, 0.05 of a cell in front of the wall, and stop half
        // a unit short of its top and bottom.
        edgeLine(cr, s.at(t, b.v0 - 0.05, 0.5), s.at(t, b.v0 - 0.05, 5.5), pal::ROCK_DARK);
    }
    for (double t = b.v0 + 0.3; t < b.v1; t += 0.6) {
        edgeLine(cr, s.at(b.u0 - 0.05, t, 0.5), s.at(b.u0 - 0.05, t, 5.5), pal::ROCK_DARK);
    }
    // The walls start at 6, on top of the plinth. The right face takes the shaded tone, the rule
    // that windows, doors and planks follow as well.
    isoBoxFaces(cr, s, b.u0, b.u1, b.v0, b.v1, 6, h.wall, h.wallColour, h.wallColour.shade(),
                h.wallColour.top());
    if (h.plankWalls) {
        plankLines(cr, s, b, h.wall, h.wallColour);
    }
    // Storeys share the height above the plinth equally. The dorm, 170 high with 2 storeys, has 82
    // units for each, so its windows span about 37 to 73 and 119 to 155.
    double storeyH = (h.wall - 6) / h.storeys;
    for (int st = 0; st < h.storeys; ++st) {
        double z0 = 6 + storeyH * st + storeyH * 0.38, z1 = 6 + storeyH * (st + 0.82);
        if (st > 0) {
            auto l = faceQuad(s, b, true, 0, 1, 6 + storeyH * st, 6 + storeyH * st);
            edgeLine(cr, l[0], l[1], h.wallColour.shade(), 2);
            auto r = faceQuad(s, b, false, 0, 1, 6 + storeyH * st, 6 + storeyH * st);
            edgeLine(cr, r[0], r[1], h.wallColour.shade().shade(), 2);
        }
        for (int i = 0; i < h.windowsLeft; ++i) {
            // Evenly spaced, with equal gaps at both ends: three windows sit at 0.25, 0.5 and
            // 0.75.
            double t = (i + 1.0) / (h.windowsLeft + 1);
            if (st == 0 && h.windowsLeft == 1) {
                t = 0.72;
            }
            // On the ground floor, windows within 0.2 of the middle give way to the door. Of four,
            // those at 0.4 and 0.6 go and 0.2 and 0.8 stay; of the office's six, the middle two
            // go. Upper storeys keep the full row.
            if (st == 0 && h.windowsLeft > 1 && std::abs(t - 0.5) < 0.2) {
                continue;  // the door's place
            }
            window(cr, s, b, true, t, 22, z0, z1, h.home && st == 0);
        }
        for (int i = 0; i < h.windowsRight; ++i) {
            window(cr, s, b, false, (i + 1.0) / (h.windowsRight + 1), 22, z0, z1,
                   h.home && st == 0);
        }
    }
    // This must agree with the window rule above, which moves a lone ground-floor window to 0.72
    // to free this place.
    double doorT = h.windowsLeft == 1 ? 0.3 : 0.5;
    // The door is 62 units high at most, plinth included, and shrinks under a low wall: the wc's
    // storey of 54 gives 48 + 6 = 54, which stays below its 60-unit wall.
    door(cr, s, b, true, doorT, 26, std::min(56.0, storeyH - 6) + 6, DOOR);
    if (h.home) {
        // The step reaches 22 units to each side of the door's centre, 6 beyond the trim, which
        // ends at 13 + 3. It is painted after the door because it stands in front of it.
        double half = 22 / faceLength(b, true);
        isoBox(cr, s, b.u0 - 0.3, b.u0, b.v0 + (b.v1 - b.v0) * (doorT - half),
               b.v0 + (b.v1 - b.v0) * (doorT + half), 0, 5, pal::STONE);
    }
    if (h.chimney) {
        double cu = b.u0 + (b.u1 - b.u0) * 0.72, cv = b.v0 + (b.v1 - b.v0) * 0.7;
        // The chimney starts at the wall's top and goes in before the roof, so the slopes cover
        // whatever part of it they overlap.
        isoBox(cr, s, cu, cu + 0.35, cv, cv + 0.35, h.wall, h.wall + h.rise * 0.95,
               Colour::hex(0xA8553F));
    }
    // The roof comes last because its eaves hang over the tops of the walls and cover them.
    roof(cr, s, b, 0.12, h.wall, h.rise, h.alongU, h.roofColours, h.wallColour);
    p.end();
}

// The caller must already have opened the object with begin() and must close it afterwards, unlike
// the other extras, which do both themselves.
void awning(Piece& p, const GroundRect& b, double z, const Colour& colour) {
    // Striped awning over the left face's door.
    const IsoSpace& s = p.s();
    int n = 6;
    for (int k = 0; k < n; ++k) {
        // Six equal stripes cover 0.15 to 0.85 of the face; even ones take the given colour and
        // odd ones the trim.
        double t0 = 0.15 + 0.7 * k / n, t1 = 0.15 + 0.7 * (k + 1) / n;
        Colour c = k % 2 ? TRIM : colour;
        Pt a = s.at(b.u0, b.v0 + (b.v1 - b.v0) * t0, z);
        Pt bb = s.at(b.u0, b.v0 + (b.v1 - b.v0) * t1, z);
        // The outer edge stands 0.55 of a cell before the wall and 18 units lower, which gives the
        // awning its slope. The strip added below it hangs 8 units straight down on the screen.
        Pt cc = s.at(b.u0 - 0.55, b.v0 + (b.v1 - b.v0) * t1, z - 18);
        Pt d = s.at(b.u0 - 0.55, b.v0 + (b.v1 - b.v0) * t0, z - 18);
        fillPolygon(p.cr, {a, bb, cc, d}, c.top());
        fillPolygon(p.cr, {d, cc, cc + Pt{0, 8}, d + Pt{0, 8}}, c);
    }
}

// The houses' looks by stem, matched in this order.
const std::vector<std::pair<const char*, HouseLook>>& houseLooks() {
    // Built once, on the first call, and shared from then on; drawHouse() copies an entry before
    // it changes any colour.
    static const std::vector<std::pair<const char*, HouseLook>> looks = {
        {"worker_rainbow_house",
         {.wall = 96,
          .rise = 80,
          .alongU = false,
          .roofColours = RAINBOW,
          .chimney = true,
          .home = true}},
        {"worker_house",
         {.wall = 96,
          .rise = 80,
          .alongU = false,
          .chimney = true,
          .accentRoof = true,
          .home = true}},
        {"worker_dorm",
         {.wall = 170,
          .rise = 70,
          .wallColour = Colour::hex(0xF2D7A6),
          .roofColours = {Colour::hex(0x3E7FCF)},
          .storeys = 2,
          .windowsLeft = 3,
          .windowsRight = 3,
          .chimney = true,
          .home = true}},
        {"wc",
         {.inset = 0.45,
          .wall = 60,
          .rise = 30,
          .wallColour = pal::WOOD,
          .roofColours = {Colour::hex(0x6E8B3D)},
          .windowsLeft = 0,
          .windowsRight = 0,
          .plankWalls = true}},
        {"main_house",
         {.wall = 200,
          .rise = 150,
          .alongU = false,
          .wallColour = Colour::hex(0xF5EBD6),
          .roofColours = {Colour::hex(0xB8432F)},
          .storeys = 2,
          .windowsLeft = 4,
          .windowsRight = 3,
          .chimney = true,
          .home = true}},
        {"shed",
         {.wall = 84,
          .rise = 64,
          .wallColour = Colour::hex(0xA8673A),
          .roofColours = {Colour::hex(0x7E8C95)},
          .windowsLeft = 1,
          .windowsRight = 1,
          .plankWalls = true}},
        {"power_facility",
         {.inset = 0.3,
          .wall = 70,
          .rise = 30,
          .wallColour = Colour::hex(0xC9CFD4),
          .roofColours = {Colour::hex(0x5F6872)},
          .windowsLeft = 1,
          .windowsRight = 1,
          .depthCut = 1.3}},
        {"product_store",
         {.wall = 120,
          .rise = 70,
          .wallColour = Colour::hex(0xF6D9B0),
          .roofColours = {Colour::hex(0x4FAF4B)},
          .windowsLeft = 1}},
        {"shop",
         {.wall = 100,
          .rise = 64,
          .wallColour = Colour::hex(0xFBE3E8),
          .roofColours = {Colour::hex(0xD2453B)},
          .windowsLeft = 0,
          .windowsRight = 2,
          .yardU = 1.1}},
        {"storage",
         {.wall = 120,
          .rise = 110,
          .alongU = false,
          .wallColour = Colour::hex(0xC2463A),
          .roofColours = {Colour::hex(0x6F4A2E)},
          .windowsLeft = 0,
          .windowsRight = 1,
          .plankWalls = true,
          .depthCut = 1.2}},
        {"seed_storage",
         {.wall = 170,
          .rise = 120,
          .alongU = false,
          .wallColour = Colour::hex(0xE9D3A4),
          .roofColours = {Colour::hex(0x8E5CC2)},
          .storeys = 2,
          .windowsLeft = 4,
          .windowsRight = 2}},
        {"office",
         {.inset = 0.5,
          .wall = 250,
          .rise = 140,
          .wallColour = Colour::hex(0xEFE3CF),
          .roofColours = {Colour::hex(0x4A6FA5)},
          .storeys = 3,
          .windowsLeft = 6,
          .windowsRight = 5,
          .chimney = true}},
    };
    return looks;
}

// The shop's stall before its door: a striped awning on posts, a counter, crates of produce.
void shopStall(Piece& p, const GroundRect& b) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    // The stall's outer line is a full cell in front of the wall, in the yard that the shop's
    // yardU of 1.1 leaves free. With the inset of 0.3 the wall is at 1.4 and this line at 0.4.
    const double u0 = b.u0 - 1.0, v0 = b.v0 + 0.2, v1 = b.v1 - 0.2, z = 88;
    const Colour red = Colour::hex(0xD2453B);
    p.begin();
    for (double v : {v0, v1}) {
        isoBox(cr, s, u0, u0 + 0.1, v, v + 0.1, 0, z - 10, pal::WOOD);
    }
    // The counter and the crates before it, far ones first.
    isoBox(cr, s, u0 + 0.25, b.u0 - 0.1, v0 + 0.3, v1 - 0.3, 0, 34, pal::NATURAL_WOOD);
    const Colour produce[4] = {Colour::hex(0xD2453B), Colour::hex(0xF28B2D), Colour::hex(0x7ED321),
                               Colour::hex(0xF3D23B)};
    int k = 0;
    // Crates run from the far end to the near one so that nearer ones overlap those behind. Each
    // is 0.45 deep in a step of 0.6, and k counts on into the floor crates below, carrying the
    // order of colours with it.
    for (double v = v1 - 0.75; v >= v0 + 0.2; v -= 0.6, ++k) {
        isoBox(cr, s, u0 + 0.3, u0 + 0.75, v, v + 0.45, 34, 48, pal::WOOD);
        Pt top = s.at(u0 + 0.52, v + 0.22, 48);
        for (int i = 0; i < 4; ++i) {
            // The remainder and the whole-number division lay four pieces out in two rows of two,
            // 10 units apart across and 4 down.
            fillEllipse(cr, top.x - 6 + (i % 2) * 10, top.y - 2 + (i / 2) * 4 - 2, 4.5, 3.5,
                        produce[k % 4]);
        }
    }
    for (double v : {v0 + 0.1, v0 + 0.8}) {
        isoBox(cr, s, u0 - 0.55, u0 - 0.05, v, v + 0.5, 0, 22, pal::WOOD);
        Pt top = s.at(u0 - 0.3, v + 0.25, 22);
        bandedBlob(cr, top.x, top.y - 3, 11, 6, produce[(k++) % 4]);
    }
    // The awning slopes down from the wall over the stall, its stripes and scalloped edge.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // Here t0 and t1 are positions along v in cells, not shares of the face as in awning(), so
        // they go straight into at().
        double t0 = v0 + (v1 - v0) * i / n, t1 = v0 + (v1 - v0) * (i + 1) / n;
        Colour c = i % 2 ? TRIM : red;
        fillPolygon(
            cr, {s.at(b.u0, t0, z + 22), s.at(b.u0, t1, z + 22), s.at(u0, t1, z), s.at(u0, t0, z)},
            c.top());
        Pt a = s.at(u0, t0, z), e = s.at(u0, t1, z);
        fillPolygon(cr, {a, e, e + Pt{0, 7}, a + Pt{0, 7}}, c);
        Pt m = lerp(a, e, 0.5);
        fillEllipse(cr, m.x, m.y + 7, (e.x - a.x) * 0.5, 4, c);
    }
    p.end();
}

// The product store's display window: shelves of jars and bottles behind a wide pane.
void displayWindow(Piece& p, const GroundRect& b) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    // The pane begins at 0.43 because this store has one left window, which puts its door at 0.3.
    // It is painted over the finished wall, including the lower part of the plain window at 0.72.
    const double t0 = 0.43, t1 = 0.9, z0 = 12, z1 = 64;
    p.begin();
    fillPolygon(cr, faceQuad(s, b, true, t0 - 0.03, t1 + 0.03, z0 - 4, z1 + 4), TRIM);
    fillPolygon(cr, faceQuad(s, b, true, t0, t1, z0, z1), WINDOW.shade());
    const Colour jars[4] = {Colour::hex(0xF3D23B), Colour::hex(0xD2453B), Colour::hex(0xEF87B6),
                            Colour::hex(0x8E5CC2)};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // Shelves stand at z 16, 34 and 52. The jars' lids end 12 units above their shelf, which
        // leaves 6 units free below the next one.
        double z = z0 + 4 + shelf * 18;
        auto line = faceQuad(s, b, true, t0, t1, z, z);
        edgeLine(cr, line[0], line[1], pal::WOOD, 2.5);
        for (int i = 0; i < 6; ++i) {
            Pt q = faceQuad(s, b, true, t0 + (t1 - t0) * (i + 0.5) / 6, t0, z + 6, z)[0];
            roundedRectPath(cr, q.x - 3, q.y - 5, 6, 9, 2);
            // Adding the shelf number shifts the colours by one place per shelf, so equal jars
            // never stand directly above each other.
            fill(cr, jars[(i + shelf) % 4]);
            fillRect(cr, q.x - 3, q.y - 6, 6, 2, pal::WHITE);
        }
    }
    // A glint across the pane.
    fillPolygon(cr,
                {faceQuad(s, b, true, t0 + 0.05, t0 + 0.05, z1, z1)[0],
                 faceQuad(s, b, true, t0 + 0.1, t0 + 0.1, z1, z1)[0],
                 faceQuad(s, b, true, t0 + 0.02, t0 + 0.02, z0, z0)[0],
                 faceQuad(s, b, true, t0 + 0.0, t0 + 0.0, z0 + 10, z0 + 10)[0]},
                pal::WHITE.withAlpha(0.45));
    p.end();
}

// The barn's big cross-braced doors, its hay loft under the gable and the silo beside it.
void barn(Piece& p, const GroundRect& b, const HouseLook& h) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    p.begin();
    // The big doors are centred on 0.5, where house() has already painted its own door because the
    // barn has no left windows.
    const double t0 = 0.3, t1 = 0.7, z1 = 78;
    fillPolygon(cr, faceQuad(s, b, true, t0 - 0.03, t1 + 0.03, 6, z1 + 5), TRIM);
    fillPolygon(cr, faceQuad(s, b, true, t0, t1, 6, z1), Colour::hex(0x8E2F26));
    // The two leaves start at 0.3 and 0.5, each 0.2 wide, so this width must stay half of t1 - t0.
    // Two diagonals brace each leaf, and the upright of the first marks the seam between them.
    for (double a0 : {t0, 0.5}) {
        auto q = faceQuad(s, b, true, a0, a0 + 0.2, 6, z1);
        edgeLine(cr, q[0], q[2], TRIM, 3);
        edgeLine(cr, q[1], q[3], TRIM, 3);
        edgeLine(cr, q[1], q[2], TRIM, 2);
    }
    // The hay loft's door high in the gable end, hay showing.
    fillPolygon(cr, faceQuad(s, b, false, 0.4, 0.6, h.wall - 4, h.wall + 34), TRIM.shade());
    // The loft reaches above the wall's top into the gable. That works because the barn's ridge
    // runs along v, which puts the gable on this right face.
    fillPolygon(cr, faceQuad(s, b, false, 0.43, 0.57, h.wall, h.wall + 30), Colour::hex(0x4A2A1A));
    fillPolygon(cr, faceQuad(s, b, false, 0.43, 0.57, h.wall, h.wall + 10), pal::STRAW);
    p.end();
    // The silo stands beside the barn, at the yard's far end.
    p.begin();
    // The silo stands in the yard that depthCut leaves: the barn's front wall is at v = 0.3 + 1.2
    // = 1.5 and the silo's centre at 0.7. Being nearer the viewer, it is drawn after the barn as
    // an object of its own.
    Pt base = s.at(p.fp.sizeX - 0.8, 0.7);
    cylinder(cr, base, 30, 190, pal::METAL);
    for (double z = 30; z < 190; z += 32) {
        ellipsePath(cr, base.x, base.y - z, 30, 15);
        cairo_save(cr);
        cairo_rectangle(cr, base.x - 31, base.y - z, 62, 20);
        cairo_clip(cr);
        setColour(cr, pal::METAL.shade());
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The dome is centred on the cylinder's upper end and painted after it, so its lower half
    // hides the rim.
    bandedBlob(cr, base.x, base.y - 190, 30, 26, Colour::hex(0xD2453B));
    p.end();
}

// A grain sack standing on its flat foot, tied at the neck.
void sack(cairo_t* cr, Pt foot, double size) {
    const Colour burlap = Colour::hex(0xD8C08A);
    // Half the width at the foot; the sides bulge out a little above it. The body is 0.9 of size
    // high and the gathered mouth reaches 1.1, so a sack of size 42 is about 46 units tall.
    const double w = size * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, foot.x - w, foot.y);
    cairo_curve_to(cr, foot.x - w * 1.25, foot.y - size * 0.5, foot.x - w * 0.7,
                   foot.y - size * 0.85, foot.x - w * 0.25, foot.y - size * 0.9);
    cairo_line_to(cr, foot.x + w * 0.25, foot.y - size * 0.9);
    cairo_curve_to(cr, foot.x + w * 0.7, foot.y - size * 0.85, foot.x + w * 1.25,
                   foot.y - size * 0.5, foot.x + w, foot.y);
    cairo_close_path(cr);
    fill(cr, burlap);
    fillPolygon(cr,
                {foot + Pt{w * 0.3, 0}, foot + Pt{w, 0}, foot + Pt{w * 1.1, -size * 0.5},
                 foot + Pt{w * 0.25, -size * 0.9}},
                burlap.shade());
    fillPolygon(cr,
                {foot + Pt{-w * 0.3, -size * 0.9}, foot + Pt{w * 0.3, -size * 0.9},
                 foot + Pt{w * 0.45, -size * 1.1}, foot + Pt{-w * 0.45, -size * 1.1}},
                burlap.top());
    edgeLine(cr, foot + Pt{-w * 0.3, -size * 0.9}, foot + Pt{w * 0.3, -size * 0.9}, pal::TRUNK,
             2.5);
}

// The seed store's hoist: a loft door under a beam with a sack on its rope, sacks at the door.
void seedStore(Piece& p, const GroundRect& b, const HouseLook& h) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    p.begin();
    // The loft door hangs from the wall's top, at z 120 to 164 for this store. It fits between the
    // two right-hand windows, which are centred at a third and two thirds of the face.
    const double z0 = h.wall - 50, z1 = h.wall - 6;
    fillPolygon(cr, faceQuad(s, b, false, 0.41, 0.59, z0 - 4, z1 + 4), TRIM.shade());
    fillPolygon(cr, faceQuad(s, b, false, 0.43, 0.57, z0, z1), Colour::hex(0x6B4220));
    Pt beamRoot = faceQuad(s, b, false, 0.5, 0.5, h.wall + 16, h.wall + 16)[0];
    // The beam sticks out 1.1 cells toward the viewer from the middle of the right face, 16 units
    // above the wall's top and so within the gable.
    Pt beamEnd = s.at(b.u0 + (b.u1 - b.u0) * 0.5, b.v0 - 1.1, h.wall + 16);
    strokePolyline(cr, {beamRoot, beamEnd}, pal::TRUNK, 9);
    edgeLine(cr, beamEnd, beamEnd + Pt{0, 50}, Colour::hex(0xC9A46A), 2);
    // The foot is 90 below the beam, so the mouth of this 42-unit sack begins about 44 below it.
    // The rope ends at 50, and the sack, painted later, hides that end.
    sack(cr, beamEnd + Pt{0, 90}, 42);
    p.end();
    p.begin();
    Rng rng(41);
    // The store's door is in the middle of the left face. Starting 0.6 of a cell, about 21 units,
    // past it clears the door and trim, which reach 16.
    const double beside = (b.v0 + b.v1) / 2 + 0.6;
    // Sacks are placed from far to near. Odd ones stand 0.3 of a cell farther out from the wall,
    // which gives a staggered double row.
    for (int i = 4; i >= 0; --i) {
        double v = beside + i * 0.4;
        Pt foot = s.at(b.u0 - 0.35 - (i % 2) * 0.3, v);
        sack(cr, foot, 46 + rng.range(-4, 4));
    }
    p.end();
}

// The office's sign over the door and its flag on a pole in the yard.
void officeFront(Piece& p, const GroundRect& b) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    p.begin();
    // The board fits between the door, whose trim ends at z 65, and the sills of the next storey,
    // which begin at about 113. Changing the office's wall height or storeys moves both limits.
    fillPolygon(cr, faceQuad(s, b, true, 0.36, 0.64, 72, 112), pal::WOOD);
    fillPolygon(cr, faceQuad(s, b, true, 0.37, 0.63, 76, 108), Colour::hex(0x2F6E4A));
    for (double z : {84.0, 92.0, 100.0}) {
        auto l = faceQuad(s, b, true, 0.41, 0.59, z, z);
        edgeLine(cr, l[0], l[1], pal::CREAM, 2);
    }
    p.end();
    p.begin();
    // Halfway between the footprint's edge and the wall, in the strip left by the inset of 0.5.
    Pt foot = s.at(b.u0 * 0.5, b.v0 + 1.2);
    const double top = 440;
    isoBox(cr, s, b.u0 * 0.5 - 0.15, b.u0 * 0.5 + 0.15, b.v0 + 1.05, b.v0 + 1.35, 0, 8, pal::STONE);
    // The pole starts 8 units up, on top of its stone foot, and at 440 ends above the height of
    // the ridge, 250 + 140 = 390.
    edgeLine(cr, foot + Pt{0, -8}, foot + Pt{0, -top}, pal::METAL.shade(), 6);
    fillEllipse(cr, foot.x, foot.y - top - 4, 6, 6, pal::GOLD);
    // The flag flies out to the left in two folds.
    Pt a = foot + Pt{0, -top + 6};
    const double fw = 150, fh = 90;
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, a.x - fw * 0.4, a.y - 18, a.x - fw * 0.6, a.y + 18, a.x - fw, a.y);
    cairo_line_to(cr, a.x - fw, a.y + fh);
    // The lower edge is traced backwards, so its control points come in swapped order; that keeps
    // it parallel to the upper edge, fh below it.
    cairo_curve_to(cr, a.x - fw * 0.6, a.y + fh + 18, a.x - fw * 0.4, a.y + fh - 18, a.x, a.y + fh);
    cairo_close_path(cr);
    fill(cr, pal::GREEN);
    fillEllipse(cr, a.x - fw / 2, a.y + fh / 2, 22, 22, pal::YELLOW);
    fillEllipse(cr, a.x - fw / 2, a.y + fh / 2, 9, 9, pal::ORANGE);
    p.end();
}

// The power plant's lattice pylon in the front yard, cables to the roof, a warning sign.
void powerPlant(Piece& p, const GroundRect& b) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    const Colour steel = Colour::hex(0x8C96A0);
    p.begin();
    // A yellow warning triangle with its bolt on the gable wall.
    auto sign = faceQuad(s, b, false, 0.35, 0.65, 20, 52);
    Pt mid = lerp(sign[2], sign[3], 0.5);
    fillPolygon(cr, {sign[0], sign[1], mid}, Colour::hex(0xF3D23B));
    // A little under halfway from the middle of the base to the tip, where the triangle is still
    // wide enough for the bolt.
    Pt c = lerp(lerp(sign[0], sign[1], 0.5), mid, 0.45);
    fillPolygon(
        cr,
        {c + Pt{1, -9}, c + Pt{-4, 1}, c + Pt{0, 1}, c + Pt{-2, 9}, c + Pt{4, -2}, c + Pt{0, -2}},
        pal::OUTLINE);
    p.end();
    p.begin();
    // The pylon stands in the front yard: depthCut of 1.3 puts the wall at v = 1.6, well behind
    // this foot at 0.6.
    Pt foot = s.at(1.5, 0.6);
    double top = 200;
    std::vector<Pt> legs = {foot + Pt{-26, 0}, foot + Pt{26, 0}};
    Pt apex = foot + Pt{0, -top};
    strokePolyline(cr, {legs[0], apex, legs[1]}, steel, 4);
    // Each turn draws a rung at t and two braces up to the next level. At i = 6 that level is the
    // apex, so the last braces run along the legs and close the lattice.
    for (int i = 1; i < 7; ++i) {
        double t = i / 7.0;
        Pt a = lerp(legs[0], apex, t), b2 = lerp(legs[1], apex, t);
        Pt a2 = lerp(legs[0], apex, t + 1 / 7.0), b3 = lerp(legs[1], apex, t + 1 / 7.0);
        edgeLine(cr, a, b2, steel, 2);
        edgeLine(cr, a, b3, steel.shade(), 1.5);
        edgeLine(cr, b2, a2, steel.shade(), 1.5);
    }
    for (double y : {-top * 0.78, -top * 0.6}) {
        // The upper arm, at 156 of 200, is 34 units long on each side and the lower, at 120, is
        // 42. The cable loop below repeats these heights and lengths, so both loops must change
        // together for the cables to meet the arms.
        double half = y < -top * 0.7 ? 34 : 42;
        edgeLine(cr, foot + Pt{-half, y}, foot + Pt{half, y}, steel, 4);
        fillEllipse(cr, foot.x - half, foot.y + y + 5, 3, 5, Colour::hex(0x4FA8E0));
        fillEllipse(cr, foot.x + half, foot.y + y + 5, 3, 5, Colour::hex(0x4FA8E0));
    }
    fillEllipse(cr, apex.x, apex.y, 5, 5, Colour::hex(0xF3D23B));
    p.end();
    // Cables sag from the cross arms to the roof.
    Pt roofEnd = s.at(b.u1 - 0.3, (b.v0 + b.v1) / 2, 96);
    for (double y : {-top * 0.78, -top * 0.6}) {
        double half = y < -top * 0.7 ? 34 : 42;
        // The cable leaves from inside the blue drop at the arm's right end, which hangs from y to
        // y + 10.
        Pt from = foot + Pt{half, y + 8};
        cairo_new_path(cr);
        cairo_move_to(cr, from.x, from.y);
        // Both control points are this one, 16 below the middle, so the cable itself sags three
        // quarters of that, 12 units. The cables follow end() and stay outside the outlined
        // object.
        Pt m = lerp(from, roofEnd, 0.5) + Pt{0, 16};
        cairo_curve_to(cr, m.x, m.y, m.x, m.y, roofEnd.x, roofEnd.y);
        setColour(cr, pal::OUTLINE);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

}  // namespace

void drawHouse(Piece& p) {
    // A piece that matches no stem is still drawn, with HouseLook's default values.
    HouseLook h;
    for (const auto& [stem, look] : houseLooks()) {
        if (p.is(stem)) {
            h = look;
            break;
        }
    }
    if (h.accentRoof) {
        // The look's own first colour is handed to accent() as the base, and the whole list
        // shrinks to one entry, so roof() draws tile rows and not stripes.
        h.roofColours = {p.accent(h.roofColours.front())};
    }
    house(p, h);
    // It must equal the rectangle house() computes, or the extras would float off the walls.
    GroundRect walls{h.inset + h.yardU, p.fp.sizeX - h.inset, h.inset + h.depthCut,
                     p.fp.sizeY - h.inset};
    if (p.is("shop")) {
        shopStall(p, walls);
    } else if (p.is("product_store")) {
        displayWindow(p, walls);
        // awning() opens no object of its own, so it is wrapped here.
        p.begin();
        awning(p, walls, 74, Colour::hex(0x4FAF4B));
        p.end();
    } else if (p.is("storage")) {
        barn(p, walls, h);
    } else if (p.is("seed_storage")) {
        seedStore(p, walls, h);
    } else if (p.is("office")) {
        officeFront(p, walls);
    } else if (p.is("power_facility")) {
        powerPlant(p, walls);
    }
}

void drawGreenhouse(Piece& p) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    bool big = p.is("greenhouse_advance");
    double inset = 0.25;
    GroundRect b{inset, p.fp.sizeX - inset, inset, p.fp.sizeY - inset};
    double wall = big ? 120 : 90, rise = big ? 90 : 70;
    Pt c = s.at(p.fp.sizeX / 2.0, p.fp.sizeY / 2.0);
    softShadow(cr, c.x, c.y, 16 * (p.fp.sizeX + p.fp.sizeY) * 0.5,
               8 * (p.fp.sizeX + p.fp.sizeY) * 0.5);
    p.begin();
    isoBox(cr, s, b.u0 - 0.05, b.u1 + 0.05, b.v0 - 0.05, b.v1 + 0.05, 0, 10, pal::WOOD);
    // Benches of potted seedlings and flowers seen through the glass, far rows first.
    const Colour flowers[3] = {pal::PINK, pal::YELLOW, pal::RED};
    // Benches and the pots on them go from far to near, so nearer plants overlap those behind.
    // Pots stand 0.45 of a cell, about 16 units, apart, and each is 12 wide.
    for (double v = b.v1 - 0.6; v > b.v0 + 0.3; v -= 0.9) {
        isoBox(cr, s, b.u0 + 0.3, b.u1 - 0.3, v - 0.25, v + 0.25, 10, 34, pal::WOOD);
        int k = 0;
        for (double u = b.u1 - 0.6; u > b.u0 + 0.4; u -= 0.45, ++k) {
            Pt q = s.at(u, v, 34);
            cylinder(cr, q, 6, 8, pal::TERRACOTTA);
            fillEllipse(cr, q.x - 4, q.y - 12, 6, 5, pal::FOLIAGE);
            fillEllipse(cr, q.x + 4, q.y - 13, 6, 5, pal::FOLIAGE_LIGHT);
            fillEllipse(cr, q.x, q.y - 17, 3, 3, flowers[k % 3]);
        }
    }
    const Colour glassL = Colour::hex(0xCFEFF8, 0.55), glassR = Colour::hex(0xA9D7E6, 0.6);
    // The panes are translucent and must come after the plants, which show through them; the frame
    // is then drawn over the glass.
    fillPolygon(cr, faceQuad(s, b, true, 0, 1, 10, wall), glassL);
    fillPolygon(cr, faceQuad(s, b, false, 0, 1, 10, wall), glassR);
    const Colour frame = Colour::hex(0xEEF2F5);
    for (bool left : {true, false}) {
        // Panes are 34 units wide or somewhat more: a face of 2.5 cells, 89 units, gets 2 panes
        // and 3 bars. The face must be at least 34 long, because the count divides the position of
        // each bar.
        int panes = static_cast<int>(faceLength(b, left) / 34);
        for (int i = 0; i <= panes; ++i) {
            auto q = faceQuad(s, b, left, double(i) / panes, double(i) / panes, 10, wall);
            edgeLine(cr, q[0], q[3], left ? frame : frame.shade(), 2.5);
        }
        auto m = faceQuad(s, b, left, 0, 1, wall * 0.55, wall * 0.55);
        edgeLine(cr, m[0], m[1], left ? frame : frame.shade(), 2);
        auto t = faceQuad(s, b, left, 0, 1, wall, wall);
        edgeLine(cr, t[0], t[1], left ? frame : frame.shade(), 3);
    }
    door(cr, s, b, true, 0.5, 26, 60, Colour::hex(0x5DB04A));
    roof(cr, s, b, 0.1, wall, rise, true, {Colour::hex(0xCFEFF8, 0.75)},
         Colour::hex(0xCFEFF8, 0.6));
    // Glazing bars down the near slope, panes catching the light between them.
    const double vm = (b.v0 + b.v1) / 2, over = 0.1;
    // The same eave height that roof() finds for this overhang. The 0.1 above must match the one
    // passed to roof(), or the bars would miss the slope's lower edge.
    const double eave = wall - rise * over / ((b.v1 - b.v0) / 2 + over);
    const int bars = static_cast<int>((b.u1 - b.u0) / 0.5);
    for (int i = 0; i <= bars; ++i) {
        // The bars spread over the roof's full length, overhang included, so the first and last
        // lie on its edges.
        double u = b.u0 - over + (b.u1 - b.u0 + 2 * over) * i / bars;
        edgeLine(cr, s.at(u, b.v0 - over, eave), s.at(u, vm, wall + rise), frame.shade(), 2);
        // There is one more bar than there are bays, so the last is left out; every second bay
        // gets a glint that climbs from 0.2 of the slope on one side to 0.7 on the other.
        if (i % 2 == 0 && i < bars) {
            double u1 = u + (b.u1 - b.u0) / bars * 0.6;
            fillPolygon(cr,
                        {lerp(s.at(u, b.v0 - over, eave), s.at(u, vm, wall + rise), 0.2),
                         lerp(s.at(u1, b.v0 - over, eave), s.at(u1, vm, wall + rise), 0.55),
                         lerp(s.at(u1, b.v0 - over, eave), s.at(u1, vm, wall + rise), 0.7),
                         lerp(s.at(u, b.v0 - over, eave), s.at(u, vm, wall + rise), 0.35)},
                        pal::WHITE.withAlpha(0.5));
        }
    }
    edgeLine(cr, s.at(b.u0 - over, b.v0 - over, eave), s.at(b.u1 + over, b.v0 - over, eave), frame,
             3);
    p.end();
}

void drawBridge(Piece& p) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    // The bridge's measures are fixed numbers for a footprint about 7 cells long and 6 wide, and
    // do not follow the piece's size.
    double v0 = 1.9, v1 = 4.1;  // the deck's width across the river
    double deckZ = 18;
    // The deck's shadow on the water, cast toward the viewer's lower right; outside the outlined
    // object so it stays soft.
    const Colour shade = Colour::hex(0x17385A);
    fillPolygon(cr, diamond(s, 1.3, 5.7, v0 - 1.1, v1 - 0.9, -4), shade.withAlpha(0.12));
    // This narrower layer lies within the first, so the shadow darkens in two steps: 0.12 at the
    // rim and about 0.35 where both overlap.
    fillPolygon(cr, diamond(s, 1.3, 5.7, v0 - 0.9, v1 - 1.0, -4), shade.withAlpha(0.26));
    p.begin();
    // Stone abutments on both banks.
    isoBox(cr, s, 0.1, 1.3, v0 - 0.3, v1 + 0.3, 0, deckZ - 4, pal::STONE);
    isoBox(cr, s, 5.7, 6.9, v0 - 0.3, v1 + 0.3, 0, deckZ - 4, pal::STONE);
    // Posts in the water carry the middle.
    for (double u : {2.6, 4.4}) {
        for (double v : {v0 + 0.1, v1 - 0.3}) {
            // The posts go down to -10, below the water's shadow at -4, and up to the deck's top;
            // the deck, drawn later, covers their heads.
            isoBox(cr, s, u, u + 0.2, v, v + 0.2, -10, deckZ, pal::TRUNK);
        }
    }
    // Back railing first, then the deck, then the front railing.
    auto railing = [&](double v) {
        // Nine posts, from 0.3 to 6.7. The limit of 6.75 leaves room for rounding in the repeated
        // sum, so the last one is not lost.
        for (double u = 0.3; u <= 6.75; u += 0.8) {
            isoBox(cr, s, u, u + 0.14, v, v + 0.14, deckZ, deckZ + 26, pal::WOOD);
        }
        isoBox(cr, s, 0.25, 6.85, v, v + 0.16, deckZ + 22, deckZ + 28, pal::NATURAL_WOOD);
        isoBox(cr, s, 0.25, 6.85, v, v + 0.12, deckZ + 11, deckZ + 14, pal::NATURAL_WOOD);
    };
    // The rail is 0.16 thick, so starting it that much before v1 keeps its outer side flush with
    // the deck's edge.
    railing(v1 - 0.16);
    isoBox(cr, s, 0.2, 6.9, v0, v1, deckZ - 6, deckZ, pal::WOOD);
    for (double u = 0.2; u < 6.9; u += 0.35) {
        edgeLine(cr, s.at(u, v0, deckZ), s.at(u, v1, deckZ), pal::WOOD.shade());
    }
    railing(v0);
    p.end();
}

namespace {
const Colour EARTH = Colour::hex(0x5E3C22);
const Colour KERB = Colour::hex(0xB9AE98);

// The bed's kerb: dressed stones of slightly varied tone round the four sides, set 0.2 of a cell
// (7 units) in from the footprint and standing on it, so that the selection outline round it
// stays in view.
void kerb(cairo_t* cr, const IsoSpace& s) {
    // These numbers suit a bed of 4 × 4 cells. The earth runs from 0.5 to 3.5, which is lo + in to
    // hi - in, so changing the kerb's width means changing earth() too.
    const double lo = 0.2, hi = 3.8, in = 0.3, z0 = -2, z1 = 3;
    isoBoxFaces(cr, s, lo, hi, lo, hi, z0, z1, KERB, KERB.shade(), KERB.top());
    Rng rng(23);
    // Joints down the two front faces, and the stones' tops in a ring round the earth.
    for (double t = lo + 0.55; t < hi - 0.2; t += 0.55 + rng.range(-0.08, 0.08)) {
        edgeLine(cr, s.at(lo, t, z0 + 1), s.at(lo, t, z1), KERB.shade().shade());
        edgeLine(cr, s.at(t, lo, z0 + 1), s.at(t, lo, z1), KERB.shade().shade());
    }
    for (int side = 0; side < 4; ++side) {
        for (double t = lo; t < hi - 0.05; t += 0.5) {
            // The last stone is cut at the corner: from 0.2 in steps of 0.5 the eighth starts at
            // 3.7 and is just 0.1 wide.
            double t1 = std::min(hi, t + 0.5);
            Colour tone = KERB.top().mix(KERB, rng.range(0, 0.6));
            std::vector<Pt> q;
            switch (side) {
                case 0:
                    q = diamond(s, t, t1, lo, lo + in, z1);
                    break;
                case 1:
                    q = diamond(s, t, t1, hi - in, hi, z1);
                    break;
                case 2:
                    q = diamond(s, lo, lo + in, t, t1, z1);
                    break;
                default:
                    q = diamond(s, hi - in, hi, t, t1, z1);
                    break;
            }
            fillPolygon(cr, q, tone);
            edgeLine(cr, q[0], q[3], KERB.shade(), 0.8);
        }
    }
}

// The earth the crops grow in: dark soil raked into ridges along u, each with its shadowed
// furrow, scattered with clods.
void earth(cairo_t* cr, const IsoSpace& s, bool seeded) {
    const double lo = 0.5, hi = 3.5, z = 1;
    // The dark ground is laid first and stays visible between the ridges as furrows.
    fillPolygon(cr, diamond(s, lo, hi, lo, hi, z), EARTH.shade());
    Rng rng(31);
    for (int row = 0; row < 4; ++row) {
        double v = 0.55 + row * 0.95;
        // Ridges reach 0.3 to each side of v but are held inside the kerb: the first covers 0.5 to
        // 0.85, the second 1.2 to 1.8, with a furrow of 0.35 between them.
        double a = std::max(lo, v - 0.3), b = std::min(hi, v + 0.3);
        // The ridge: its lit far slope, its top, its shaded near side.
        fillPolygon(cr, diamond(s, lo, hi, v, b, z), EARTH.top());
        fillPolygon(cr, diamond(s, lo, hi, a, v + 0.05, z), EARTH);
        edgeLine(cr, s.at(lo, a, z), s.at(hi, a, z), EARTH.shade().shade(), 1.6);
        for (int i = 0; i < 10; ++i) {
            Pt q = s.at(rng.range(lo + 0.1, hi - 0.1), rng.range(a, b), z);
            double r = rng.range(1.2, 2.6);
            fillEllipse(cr, q.x + 0.6, q.y + 0.6, r, r * 0.7, EARTH.shade().shade());
            fillEllipse(cr, q.x, q.y, r, r * 0.7, EARTH.top().top());
        }
        if (seeded) {
            // Nine seeds from 0.6 to 3.32 stay inside the bed even with the jitter. They draw from
            // the same Rng as the clods, so from the second row on the clods lie differently in a
            // seeded and a bare bed.
            for (int i = 0; i < 9; ++i) {
                Pt q = s.at(0.6 + i * 0.34 + rng.range(-0.05, 0.05), v + rng.range(-0.08, 0.08), z);
                fillEllipse(cr, q.x, q.y, 2.4, 1.6, Colour::hex(0xF2E2B8));
            }
        }
    }
}

// The bed the crops grow in: dark earth in a stone kerb, the kerb's front 8 rows below the
// footprint's top face.
void bed(Piece& p, bool seeded) {
    p.begin();
    // The kerb must come first: its box has a top face across the whole bed, and the earth is
    // painted over that.
    kerb(p.cr, p.s());
    earth(p.cr, p.s(), seeded);
    p.end();
}
}  // namespace

void drawGardenBed(Piece& p) {
    bed(p, false);
}
void drawSeededBed(Piece& p) {
    bed(p, true);
}

}  // namespace artgen
