// Menu pictures of the items that are bought but never placed: the worker, the gift, crop
// upgrades, seed packets and coin packs.
#include <cmath>
#include <string>
#include <vector>

#include "world/Cast.h"
#include "world/Families.h"
#include "world/Flora.h"
#include "world/Person.h"

namespace artgen {

namespace {

// Only the two roses are renamed, and other item names pass through unchanged. Callers cut the
// "upgrade_" or "seed_" prefix first, because the result goes straight to cropLook:
// "seed_red_rose" arrives as "red_rose" and leaves as "rose_r".
std::string cropStemOf(const std::string& item) {
    if (item == "red_rose") {
        return "rose_r";
    }
    if (item == "white_rose") {
        return "rose_w";
    }
    return item;
}

void upArrowBadge(cairo_t* cr, Pt c, double r) {
    fillEllipse(cr, c.x, c.y, r, r, Colour::hex(0x5DB04A));
    fillEllipse(cr, c.x - r * 0.2, c.y - r * 0.25, r * 0.6, r * 0.5, Colour::hex(0x5DB04A).top());
    fillPolygon(
        cr,
        {c + Pt{0, -r * 0.65}, c + Pt{r * 0.6, 0}, c + Pt{r * 0.25, 0}, c + Pt{r * 0.25, r * 0.6},
         c + Pt{-r * 0.25, r * 0.6}, c + Pt{-r * 0.25, 0}, c + Pt{-r * 0.6, 0}},
        pal::WHITE);
}

// The cylinder starts 0.25 r below c and is 0.25 r high, so its top lies level with c, where the
// face is painted. Face ellipses are half as tall as they are wide to match the tilted view.
void coin(cairo_t* cr, Pt c, double r) {
    cylinder(cr, c + Pt{0, r * 0.25}, r, r * 0.25, pal::GOLD);
    // The face: a raised rim round a flat field with a struck star, lit from the upper left.
    fillEllipse(cr, c.x, c.y, r * 0.78, r * 0.39, pal::GOLD.top());
    fillEllipse(cr, c.x + r * 0.04, c.y + r * 0.02, r * 0.66, r * 0.32, pal::GOLD);
    std::vector<Pt> star;
    // Ten points alternate between radius 0.3 r and 0.12 r, starting straight up. Their y offsets
    // are halved so the star lies flat on the coin.
    for (int k = 0; k < 10; ++k) {
        double a = -M_PI / 2 + k * M_PI / 5, rad = (k % 2 ? 0.12 : 0.3) * r;
        star.push_back(c + Pt{std::cos(a) * rad, std::sin(a) * rad * 0.5});
    }
    fillPolygon(cr, star, Colour::hex(0xFBE08A));
}

struct CoinStack {
    Pt base;
    int coins;
    double radius;
};

// More stacks and taller ones for the larger packs; no digits.
std::vector<CoinStack> coinStacks(int amount) {
    // The base height is lowered per stack further down: packs under 1000 give stacks of 6 and 5
    // coins, 1000 gives 5, 4, 5, and 5000 gives 7, 6, 7, 5, 5.
    const int stacks = amount >= 5000 ? 5 : (amount >= 1000 ? 3 : 2);
    const int height = amount >= 5000 ? 7 : (amount >= 1000 ? 5 : 6);
    const double r = amount >= 5000 ? 28 : 34;
    const double spread = stacks == 2 ? 1.3 : 1.0;
    // Places run from back to front, since stacks are painted in list order and nearer ones must
    // cover farther ones. The stack count may not exceed these five entries.
    const Pt places[5] = {{-34, -14}, {34, -12}, {0, 10}, {-50, 22}, {50, 24}};
    std::vector<CoinStack> out;
    for (int s = 0; s < stacks; ++s) {
        out.push_back({Pt{100, 134} + places[s] * spread, height - (s >= 3 ? 2 : s % 2), r});
    }
    // Loose single coins come last so that they lie in front of the stacks. They start at x 56 and
    // step by 30.
    if (amount >= 1000) {
        for (int k = 0; k < (amount >= 5000 ? 4 : 2); ++k) {
            out.push_back({{56.0 + k * 30, 178.0 - (k % 2) * 4}, 1, 18});
        }
    }
    return out;
}

// The list is built again here, and since it depends on the amount alone, each shadow falls under
// the stack that coinPile paints later.
void coinShadows(cairo_t* cr, int amount) {
    for (const CoinStack& s : coinStacks(amount)) {
        softShadow(cr, s.base.x, s.base.y + s.radius * 0.4, s.radius * 1.15, s.radius * 0.4);
    }
}

void coinPile(cairo_t* cr, int amount) {
    for (const CoinStack& s : coinStacks(amount)) {
        for (int k = 0; k < s.coins; ++k) {
            // Coins go from the bottom up so each covers the one below, and every second coin is
            // nudged 1.5 units right.
            coin(cr, s.base + Pt{(k % 2) * 1.5, -k * s.radius * 0.42}, s.radius);
        }
    }
}

// The visible faces are those at u = 0 and v = 0. Both ribbon widths, 0.95 to 1.25 and 0.97 to
// 1.23, are centred on 1.1, the middle of the 2.2 wide box.
void giftBox(cairo_t* cr) {
    IsoSpace s({100, 178});
    const Colour paper = Colour::hex(0xD2453B), ribbon = Colour::hex(0xF3D23B);
    isoBox(cr, s, 0, 2.2, 0, 2.2, 0, 70, paper);
    isoBox(cr, s, -0.08, 2.28, -0.08, 2.28, 70, 86, paper.mix(pal::WHITE, 0.1));
    // Ribbons over the middle of each face and the lid.
    fillPolygon(cr, {s.at(0, 0.95, 0), s.at(0, 1.25, 0), s.at(0, 1.25, 86), s.at(0, 0.95, 86)},
                ribbon);
    fillPolygon(cr, {s.at(0.95, 0, 0), s.at(1.25, 0, 0), s.at(1.25, 0, 86), s.at(0.95, 0, 86)},
                ribbon.shade());
    fillPolygon(cr, diamond(s, -0.08, 2.28, 0.97, 1.23, 86), ribbon.top());
    fillPolygon(cr, diamond(s, 0.97, 1.23, -0.08, 2.28, 86), ribbon.top());
    Pt knot = s.at(1.1, 1.1, 90);
    fillEllipse(cr, knot.x - 18, knot.y - 8, 18, 10, ribbon);
    fillEllipse(cr, knot.x + 18, knot.y - 8, 18, 10, ribbon.shade());
    fillEllipse(cr, knot.x, knot.y - 4, 8, 7, ribbon.top());
}

void seedPacket(cairo_t* cr, const CropLook& look) {
    // A paper packet in the crop's colour with its flower on the front.
    Colour paper = look.petal.mix(pal::WHITE, 0.35);
    roundedRectPath(cr, 48, 28, 104, 150, 8);
    fill(cr, paper);
    fillRect(cr, 124, 28, 28, 150, paper.shade());
    fillPolygon(cr, {{48, 36}, {152, 36}, {146, 24}, {54, 24}}, paper.top());
    roundedRectPath(cr, 60, 58, 80, 80, 10);
    fill(cr, pal::WHITE);
    drawBloom(cr, look, {100, 98}, 56);
    for (int k = 0; k < 5; ++k) {
        fillEllipse(cr, 66 + k * 17.0, 158 + (k % 2) * 4, 4, 2.8, Colour::hex(0x6B4220));
    }
}

}  // namespace

// Shadows are painted before beginObject, so they stay out of the object. The last branch takes
// whatever stem is left and needs a number after its fifth character, or std::stoi throws.
void drawItem(Piece& p) {
    cairo_t* cr = p.cr;
    if (p.stem == "worker") {
        // Gholam from the hat to the chest in a round medallion, which his shoulders end in.
        softShadow(cr, 100, 186, 70, 10);
        p.canvas.beginObject();
        fillEllipse(cr, 100, 100, 94, 94, pal::WOOD);
        fillEllipse(cr, 100, 100, 86, 86, pal::CREAM);
        p.canvas.endObject(3);
        cairo_save(cr);
        ellipsePath(cr, 100, 100, 86, 86);
        cairo_clip(cr);
        // This maps the person's point (130, 14) to (100, 30) at scale 0.72. The medallion's lower
        // edge at y 186 then falls at about y 231 of the figure, so the clip cuts him off at the
        // chest.
        cairo_translate(cr, 100 - 130 * 0.72, 30 - 14 * 0.72);
        cairo_scale(cr, 0.72, 0.72);
        p.canvas.setOutlineScale(2);
        drawPerson(p.canvas, castMember("gholam"), Pose{});
        cairo_restore(cr);
        return;
    }
    const bool coins = p.is("coin_");
    if (coins) {
        coinShadows(cr, std::stoi(p.stem.substr(5)));
    } else {
        softShadow(cr, 100, 182, 66, 12);
    }
    p.canvas.beginObject();
    if (p.stem == "gift") {
        giftBox(cr);
    } else if (p.is("upgrade_")) {
        drawBouquet(cr, cropLook(cropStemOf(p.stem.substr(8))), {92, 104}, 180);
        upArrowBadge(cr, {150, 150}, 32);
    } else if (p.is("seed_")) {
        seedPacket(cr, cropLook(cropStemOf(p.stem.substr(5))));
    } else {
        coinPile(cr, std::stoi(p.stem.substr(5)));
    }
    p.canvas.endObject(3);
}

}  // namespace artgen
