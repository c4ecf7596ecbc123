/*
 * Draws the garden crops, as a planted bed at a given growth stage and as a bouquet icon, from one
 * look per crop that picks a bloom shape, a leaf shape and their colours. A bed starts as a list
 * of spots, which are sorted by distance, given a height each and handed to the plant routine for
 * leaves, stems and buds or blooms. Later paint covers earlier paint, so the order of calls
 * decides what shows. One random generator, seeded from the crop and stage, serves the whole bed,
 * so an extra random call in one plant shifts all those drawn after it.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "core/CatalogueTables.h"
#include "core/Seeded.h"
#include "world/Families.h"
#include "world/Flora.h"

namespace artgen {

namespace {
Colour hex(uint32_t rgb) {
    return Colour::hex(rgb);
}
}  // namespace

const CropLook& cropLook(const std::string& stem) {
    using F = Foliage;
    // Each row gives the bloom kind, petal colour, heart colour, ripe height, leaf kind and leaf
    // colour. The height is that of a plant at the very front of the bed, before drawCropStage
    // shortens it with distance.
    static const std::map<std::string, CropLook> looks = {
        {"frankenia", {Bloom::Heath, hex(0xEF87B6), hex(0xC8508A), 34, F::Mat, hex(0x5E8F4A)}},
        {"papital", {Bloom::Poppy, hex(0xF3D23B), hex(0xB0821F), 40, F::Lobed, hex(0x8AAE6A)}},
        {"calendula", {Bloom::Daisy, hex(0xF28B2D), hex(0xB0561F), 42, F::Round, hex(0x7DB848)}},
        {"lilium", {Bloom::Lily, hex(0xFBF4F0), hex(0xEF87B6), 56, F::Lance, hex(0x3E8E3A)}},
        {"rose_r", {Bloom::Rose, hex(0xD2303B), hex(0x8E1F28), 50, F::Lobed, hex(0x2F6E2C)}},
        {"rose_w", {Bloom::Rose, hex(0xFBF7EE), hex(0xE6D9B8), 50, F::Lobed, hex(0x3B7A35)}},
        {"violet", {Bloom::FivePetal, hex(0x8E5CC2), hex(0xF3D23B), 28, F::Heart, hex(0x3A8646)}},
        {"gerbera", {Bloom::Daisy, hex(0xE8407A), hex(0x6B3A1E), 46, F::Lance, hex(0x4E8E34)}},
        {"hyacinth", {Bloom::Spike, hex(0x6A6FD8), hex(0x4A4FB0), 44, F::Strap, hex(0x4FA050)}},
        {"nasturcja", {Bloom::Poppy, hex(0xE8552A), hex(0xF3D23B), 32, F::Round, hex(0x8CC850)}},
        {"canina", {Bloom::FivePetal, hex(0xF7C6D3), hex(0xF3D23B), 48, F::Lobed, hex(0x3F7E34)}},
        {"tulipa", {Bloom::Tulip, hex(0xD2453B), hex(0x8E1F28), 46, F::Strap, hex(0x6E9E6A)}},
        {"helianthus",
         {Bloom::Sunflower, hex(0xF8C21C), hex(0x6B3A1E), 84, F::Heart, hex(0x4E9A2E)}},
        {"rosemary", {Bloom::Needle, hex(0x8FAEEC), hex(0x6E8FD0), 40, F::Needle, hex(0x4E7A52)}},
        {"geranium", {Bloom::Cluster, hex(0xC8308C), hex(0x8E1F60), 38, F::Heart, hex(0x5AA040)}},
    };
    auto it = looks.find(stem);
    if (it == looks.end()) {
        throw std::runtime_error("no look for the crop " + stem);
    }
    return it->second;
}

namespace {

// Places n ellipses evenly round c, on a ring squashed to 0.8 of its height so that the flower
// seems tilted. The ellipses themselves are not rotated: pr is always the horizontal half-width
// and pry the vertical one.
void petalRing(cairo_t* cr, Pt c, int n, double r, double pr, double pry, const Colour& col,
               double turn = 0) {
    for (int k = 0; k < n; ++k) {
        double a = turn + k * 2 * M_PI / n;
        Pt q = c + Pt{std::cos(a) * r, std::sin(a) * r * 0.8};
        // Light comes from the upper left: with y growing downwards, this cosine peaks for a petal
        // in that direction. With four petals and no turn, the left and upper ones give 0.71 and
        // are lit, the right and lower ones give -0.71 and are shaded.
        double facing = std::cos(a + M_PI * 0.75);
        fillEllipse(cr, q.x, q.y, pr, pry,
                    facing > 0.2 ? col.top() : (facing < -0.4 ? col.shade() : col));
    }
}

// Fills a pointed blade between two curves that meet at base and tip. Width is the offset of the
// control points, not the finished breadth: the curves reach about 0.58 of it on either side, so a
// width of 10 makes a blade about 11.5 across.
void leaf(cairo_t* cr, Pt base, double angle, double length, double width, const Colour& c) {
    Pt tip = base + Pt{std::cos(angle) * length, std::sin(angle) * length};
    Pt n{-std::sin(angle) * width, std::cos(angle) * width};
    Pt mid = lerp(base, tip, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, base.x, base.y);
    // The control offset is full first and half second, which puts the broadest part slightly
    // nearer the base. The return curve mirrors this in reverse order, keeping both sides equal.
    cairo_curve_to(cr, mid.x + n.x, mid.y + n.y, mid.x + n.x * 0.5, mid.y + n.y * 0.5, tip.x,
                   tip.y);
    cairo_curve_to(cr, mid.x - n.x * 0.5, mid.y - n.y * 0.5, mid.x - n.x, mid.y - n.y, base.x,
                   base.y);
    cairo_close_path(cr);
    fill(cr, c);
}

}  // namespace

// Draws one open flower centred on c. Every offset and radius is a fraction of s, so the same
// shapes serve the small bed flowers and the large ones of the bouquet; only a few line widths
// have fixed values or minimums.
void drawBloom(cairo_t* cr, const CropLook& look, Pt c, double s) {
    const Colour& p = look.petal;
    switch (look.bloom) {
        case Bloom::Daisy:
            petalRing(cr, c, 12, s * 0.55, s * 0.3, s * 0.16, p);
            fillEllipse(cr, c.x, c.y, s * 0.28, s * 0.24, look.heart);
            fillEllipse(cr, c.x - s * 0.08, c.y - s * 0.08, s * 0.1, s * 0.08, look.heart.top());
            break;
        case Bloom::Sunflower:
            petalRing(cr, c, 14, s * 0.62, s * 0.3, s * 0.16, p);
            fillEllipse(cr, c.x, c.y, s * 0.4, s * 0.34, look.heart);
            fillEllipse(cr, c.x - s * 0.1, c.y - s * 0.1, s * 0.16, s * 0.12, look.heart.top());
            break;
        case Bloom::Tulip: {
            cairo_new_path(cr);
            cairo_move_to(cr, c.x - s * 0.4, c.y - s * 0.45);
            cairo_line_to(cr, c.x - s * 0.2, c.y - s * 0.2);
            cairo_line_to(cr, c.x, c.y - s * 0.5);
            cairo_line_to(cr, c.x + s * 0.2, c.y - s * 0.2);
            cairo_line_to(cr, c.x + s * 0.4, c.y - s * 0.45);
            cairo_curve_to(cr, c.x + s * 0.45, c.y + s * 0.2, c.x + s * 0.2, c.y + s * 0.4, c.x,
                           c.y + s * 0.4);
            cairo_curve_to(cr, c.x - s * 0.2, c.y + s * 0.4, c.x - s * 0.45, c.y + s * 0.2,
                           c.x - s * 0.4, c.y - s * 0.45);
            cairo_close_path(cr);
            fill(cr, p);
            // Shades the right side of the cup. The polygon shares the right tip and the bottom
            // point with the outline, so the shadow follows the flower's edge.
            fillPolygon(cr,
                        {c + Pt{s * 0.05, -s * 0.3}, c + Pt{s * 0.4, -s * 0.45},
                         c + Pt{s * 0.3, s * 0.3}, c + Pt{0, s * 0.4}},
                        p.shade());
            fillEllipse(cr, c.x - s * 0.2, c.y - s * 0.05, s * 0.08, s * 0.22, p.top());
            break;
        }
        case Bloom::Rose:
            fillEllipse(cr, c.x, c.y, s * 0.5, s * 0.44, p.shade());
            fillEllipse(cr, c.x - s * 0.05, c.y - s * 0.05, s * 0.42, s * 0.36, p);
            // Three open arcs suggest the rolled petals. Their radii shrink from 0.32 to 0.22 to
            // 0.12 of s, and each starts a quarter turn after the last, so the gaps do not line
            // up.
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, c.x - s * 0.04, c.y - s * 0.06, s * (0.32 - k * 0.1),
                          M_PI * (0.1 + k * 0.5), M_PI * (1.3 + k * 0.5));
                setColour(cr, look.heart);
                // The minimum of one unit keeps the arcs visible on small roses: at s = 14 the
                // fraction alone would give 0.84.
                cairo_set_line_width(cr, std::max(1.0, s * 0.06));
                cairo_stroke(cr);
            }
            break;
        case Bloom::Spike:
            // Stacks seven small rings from bottom to top, 0.45 s below the centre to 0.45 s
            // above. The radius falls from 0.26 s to 0.11 s for a tapering spike, and the growing
            // turn keeps petals from forming columns.
            for (int k = 0; k < 7; ++k) {
                double y = c.y + s * 0.45 - k * s * 0.15;
                double r = s * (0.26 - k * 0.025);
                petalRing(cr, {c.x, y}, 4, r, s * 0.13, s * 0.11, p, k * 0.4);
            }
            break;
        case Bloom::Lily:
            for (int k = 0; k < 6; ++k) {
                double a = -M_PI / 2 + k * M_PI / 3;
                Pt tip = c + Pt{std::cos(a) * s * 0.7, std::sin(a) * s * 0.6};
                // Alternate petals are slightly darker, so that neighbours of the same shape stay
                // distinct where they overlap near the centre.
                leaf(cr, c, a, s * 0.7, s * 0.22, k % 2 ? p.shade().mix(p, 0.6) : p);
                fillEllipse(cr, lerp(c, tip, 0.35).x, lerp(c, tip, 0.35).y, s * 0.06, s * 0.06,
                            look.heart);
            }
            fillEllipse(cr, c.x, c.y, s * 0.14, s * 0.14, look.heart);
            for (int k = 0; k < 3; ++k) {
                edgeLine(cr, c, c + Pt{(k - 1) * s * 0.18, -s * 0.32}, Colour::hex(0xB0821F), 1);
            }
            break;
        case Bloom::Needle:
            for (int k = 0; k < 8; ++k) {
                double y = c.y + s * 0.5 - k * s * 0.13;
                fillEllipse(cr, c.x + (k % 2 ? s * 0.12 : -s * 0.12), y, s * 0.1, s * 0.08, p);
            }
            break;
        case Bloom::Heath:
            for (int k = 0; k < 9; ++k) {
                // A step of 2.4 radians, about 137.5 degrees, never lines the florets up in
                // spokes. The square root in the radius spreads them evenly over the area instead
                // of crowding the middle: the first lies at 0.12 s, the last at 0.35 s.
                double a = k * 2.4;
                double r = s * 0.35 * std::sqrt((k + 1) / 9.0);
                fillEllipse(cr, c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.8, s * 0.14,
                            s * 0.12, k % 3 == 0 ? p.top() : p);
            }
            break;
        case Bloom::FivePetal:
            // The turn of minus a quarter circle points the first petal straight up, which makes
            // the five-petalled flower symmetrical left to right.
            petalRing(cr, c, 5, s * 0.32, s * 0.28, s * 0.24, p, -M_PI / 2);
            fillEllipse(cr, c.x, c.y, s * 0.14, s * 0.14, look.heart);
            break;
        case Bloom::Cluster:
            // Seven tiny five-petalled flowers form a ring, each turned by its own angle; an
            // eighth, lighter one goes on last to fill the middle.
            for (int k = 0; k < 7; ++k) {
                double a = k * 2 * M_PI / 7;
                Pt q = c + Pt{std::cos(a) * s * 0.3, std::sin(a) * s * 0.24};
                petalRing(cr, q, 5, s * 0.1, s * 0.1, s * 0.09, p, a);
            }
            petalRing(cr, c, 5, s * 0.1, s * 0.1, s * 0.09, p.top());
            break;
        case Bloom::Poppy:
            petalRing(cr, c, 5, s * 0.28, s * 0.3, s * 0.26, p, -M_PI / 2);
            fillEllipse(cr, c.x - s * 0.08, c.y - s * 0.1, s * 0.18, s * 0.14, p.top());
            fillEllipse(cr, c.x, c.y, s * 0.12, s * 0.1, look.heart);
            break;
    }
}

namespace {

Pt heading(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

// One leaf of the crop's kind growing from `base` towards `angle` (-pi/2 is straight up).
void foliageLeaf(cairo_t* cr, Foliage kind, Pt base, double angle, double length, const Colour& c) {
    // The nominal tip, used to place veins, stalks and leaflets along the leaf. Most kinds end
    // about here, but a lobed leaf reaches beyond it.
    Pt tip = base + heading(angle) * length;
    switch (kind) {
        case Foliage::Lance:
            leaf(cr, base, angle, length, length * 0.24, c);
            edgeLine(cr, lerp(base, tip, 0.15), lerp(base, tip, 0.8), c.shade(), 0.8);
            break;
        case Foliage::Strap:
            leaf(cr, base, angle, length, length * 0.18, c);
            edgeLine(cr, lerp(base, tip, 0.1), lerp(base, tip, 0.75), c.top(), 0.8);
            break;
        case Foliage::Heart: {
            edgeLine(cr, base, lerp(base, tip, 0.3), c.shade(), 1.4);
            // The blade starts at a quarter of the length while the stalk runs to 0.3, so the two
            // overlap without a gap. Three quarters of the length then brings the blade exactly to
            // the tip.
            Pt from = lerp(base, tip, 0.25);
            leaf(cr, from, angle, length * 0.75, length * 0.5, c);
            edgeLine(cr, from, lerp(from, tip, 0.8), c.shade(), 0.8);
            break;
        }
        case Foliage::Round: {
            edgeLine(cr, base, lerp(base, tip, 0.5), c.shade(), 1.4);
            // The disc is centred at 0.7 and reaches back past the stalk's end at 0.5, so it
            // covers the join.
            Pt centre = lerp(base, tip, 0.7);
            fillEllipse(cr, centre.x, centre.y, length * 0.34, length * 0.28, c);
            fillEllipse(cr, centre.x - length * 0.08, centre.y - length * 0.07, length * 0.14,
                        length * 0.1, c.top());
            fillEllipse(cr, centre.x, centre.y, length * 0.05, length * 0.04, c.shade());
            break;
        }
        case Foliage::Needle: {
            edgeLine(cr, base, tip, c.shade(), 1.6);
            // The needles have a fixed size whatever the length of the sprig. A longer sprig
            // therefore has the same five pairs set further apart, not longer needles.
            Pt n = heading(angle + M_PI / 2) * 3.5;
            for (double t = 0.2; t < 0.95; t += 0.16) {
                Pt q = lerp(base, tip, t);
                Pt along = heading(angle) * 2.5;
                edgeLine(cr, q, q + n + along, c, 1.3);
                edgeLine(cr, q, q - n + along, c.top(), 1.3);
            }
            break;
        }
        case Foliage::Lobed: {
            edgeLine(cr, base, tip, c.shade(), 1.2);
            for (double t : {0.4, 0.7}) {
                Pt q = lerp(base, tip, t);
                leaf(cr, q, angle - 0.9, length * 0.36, length * 0.13, c);
                leaf(cr, q, angle + 0.9, length * 0.36, length * 0.13, c.top());
            }
            // The end leaflet starts at 0.9 and is 0.4 long, so the whole leaf reaches 1.3 times
            // the given length.
            leaf(cr, lerp(base, tip, 0.9), angle, length * 0.4, length * 0.15, c);
            break;
        }
        case Foliage::Mat:
            for (double t = 0.15; t < 1.0; t += 0.2) {
                Pt q = lerp(base, tip, t);
                fillEllipse(cr, q.x, q.y, length * 0.16, length * 0.12, t > 0.5 ? c.top() : c);
            }
            break;
    }
}

// The plant's leaves fanned round its foot: outer ones first and darker, the middle ones lit.
void clump(cairo_t* cr, const CropLook& look, Pt base, double size, int leaves, Rng& rng) {
    const bool upright = look.foliage == Foliage::Strap || look.foliage == Foliage::Needle;
    const double spread = look.foliage == Foliage::Needle  ? 0.6
                          : look.foliage == Foliage::Strap ? 0.9
                          : look.foliage == Foliage::Mat   ? 1.7
                                                           : 1.45;
    std::vector<double> offsets;
    for (int k = 0; k < leaves; ++k) {
        // Spreads the angles evenly from -spread to +spread about the vertical. A single leaf goes
        // straight up, which also avoids dividing by zero.
        offsets.push_back(leaves == 1 ? 0 : spread * (2.0 * k / (leaves - 1) - 1));
    }
    // The order also decides which leaf gets which random values, since both are drawn in the loop
    // below. The stable sort keeps equal offsets in their built order, so the result is
    // repeatable.
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](double a, double b) { return std::abs(a) > std::abs(b); });
    for (double o : offsets) {
        double a = -M_PI / 2 + o + rng.range(-0.12, 0.12);
        // Zero for the middle leaf, one for the outermost. Eight leaves give 1, 0.71, 0.43 and
        // 0.14 on each side, so four are shaded, two plain and two light.
        double outer = std::abs(o) / std::max(spread, 0.01);
        Colour c = outer > 0.7 ? look.leaf.shade() : (outer < 0.3 ? look.leaf.top() : look.leaf);
        // Side leaves lie lower, so they are drawn shorter on screen.
        double length = size * rng.range(0.8, 1.0) * (upright ? 1.0 : 1.0 - 0.25 * outer);
        foliageLeaf(cr, look.foliage, base + Pt{0, -1}, a, length, c);
    }
}

// A closed bud showing a sliver of the flower's colour between green sepals.
void bud(cairo_t* cr, const CropLook& look, Pt top, double size) {
    if (look.bloom == Bloom::Spike || look.bloom == Bloom::Needle) {
        // Spiky flowers have no sepals. Their bud is a short column of four florets going down
        // from top, every second one tinted towards the leaf green.
        for (int k = 0; k < 4; ++k) {
            Pt q = top + Pt{(k % 2 ? 1.5 : -1.5), k * size * 0.22};
            fillEllipse(cr, q.x, q.y, size * 0.16, size * 0.13,
                        k % 2 ? look.petal.mix(look.leaf, 0.35) : look.petal);
        }
        return;
    }
    if (look.bloom == Bloom::Sunflower) {
        petalRing(cr, top, 10, size * 0.42, size * 0.16, size * 0.1,
                  look.petal.mix(look.leaf, 0.3));
        fillEllipse(cr, top.x, top.y, size * 0.36, size * 0.3, look.leaf.shade());
        return;
    }
    fillEllipse(cr, top.x, top.y - size * 0.25, size * 0.26, size * 0.4, look.petal);
    fillEllipse(cr, top.x - size * 0.08, top.y - size * 0.38, size * 0.08, size * 0.14,
                look.petal.top());
    // The sepals go on after the petals and hide their lower half. The notch between the two upper
    // points is where the colour still shows.
    fillPolygon(cr,
                {top + Pt{-size * 0.32, -size * 0.3}, top + Pt{-size * 0.05, -size * 0.05},
                 top + Pt{size * 0.05, -size * 0.05}, top + Pt{size * 0.32, -size * 0.3},
                 top + Pt{size * 0.2, size * 0.12}, top + Pt{-size * 0.2, size * 0.12}},
                look.leaf);
}

// The full size of a flower in the bed, as passed to drawBloom. drawCropStage also uses it to
// reserve room above the plant, so a larger value here can shorten tall crops.
double bloomSize(const CropLook& look) {
    switch (look.bloom) {
        case Bloom::Sunflower:
            return 22;
        case Bloom::Spike:
            return 17;
        case Bloom::Heath:
        case Bloom::Needle:
            return 12;
        default:
            return 14;
    }
}

// A planting place in footprint units, where a larger u + v is further from the viewer.
struct Spot {
    double u, v;
    bool between;  // a gap plant of the ripe bed, between the rows
};

// One plant at `base`: sprouts (1), a leafy clump in bud (2), or in flower (3). `h` is the ripe
// height at this place in the bed.
void plant(cairo_t* cr, const CropLook& look, Pt base, int stage, double h, bool between,
           Rng& rng) {
    // Stage 0 is a sown seed with a first pale shoot. It ignores the look and the height and
    // returns before any random call.
    if (stage == 0) {
        fillEllipse(cr, base.x, base.y, 6, 3, Colour::hex(0x4A2E1A));
        fillEllipse(cr, base.x - 1, base.y - 1, 2.5, 1.6, Colour::hex(0xC9A46A));
        edgeLine(cr, base, base + Pt{1, -5}, Colour::hex(0xB8D86A), 1.5);
        return;
    }
    const bool sprigs = look.foliage == Foliage::Needle;
    if (stage == 1) {
        // Seedlings: a pair of round seed leaves, the first true leaf between them.
        const Colour young = look.leaf.mix(Colour::hex(0xB8D86A), 0.45);
        fillEllipse(cr, base.x, base.y, 7, 3, Colour::hex(0x4A2E1A));
        edgeLine(cr, base, base + Pt{0, -9}, young.shade(), 2);
        leaf(cr, base + Pt{0, -8}, -M_PI * 0.95, 11, 5, young.top());
        leaf(cr, base + Pt{0, -8}, -M_PI * 0.05, 11, 5, young);
        foliageLeaf(cr, look.foliage, base + Pt{0, -8}, -M_PI / 2, 10, look.leaf);
        return;
    }
    const double grown = stage == 2 ? (sprigs ? 0.8 : 0.6) : 1.0;
    // Needle-leaved crops are all foliage, so their leaves follow the plant's height. For the
    // others the leaf size stays between 20 and 27 before the small ripe increase, so a tall crop
    // gets longer stems rather than huge leaves: a height of 50 gives 22.5, a height of 84 gives
    // 27.
    const double leafSize =
        sprigs ? h * grown : std::clamp(h * 0.45, 20.0, 27.0) * (stage == 2 ? 1.0 : 1.05);
    const int stems = between ? 1 : (look.bloom == Bloom::Sunflower ? 1 : 3);
    struct Head {
        Pt at;
        double size;
    };
    std::vector<Head> heads;
    for (int k = 0; k < stems; ++k) {
        double lean = stems == 1 ? 0 : (k - 1) * 0.35 + rng.range(-0.08, 0.08);
        // The middle or only stem takes the full height, and its neighbours 72 to 86 percent of
        // it, so the heads sit at different levels. A single stem makes no random call here.
        double len = h * grown * (k == 1 || stems == 1 ? 1.0 : rng.range(0.72, 0.86));
        heads.push_back({base + Pt{std::sin(lean) * len, -std::cos(lean) * len},
                         bloomSize(look) * (k == 1 || stems == 1 ? 1.0 : 0.85)});
    }
    if (sprigs) {
        clump(cr, look, base, leafSize, 7, rng);
        for (int k = 0; k < (stage == 2 ? 3 : 5); ++k) {
            // Flowers are scattered among the upper leaves instead of sitting on stems. The braces
            // fix the evaluation order, so x always takes its random value before y.
            Pt at = base + Pt{rng.range(-0.55, 0.55) * leafSize, -rng.range(0.45, 0.95) * leafSize};
            if (stage == 2) {
                bud(cr, look, at, 8);
            } else {
                drawBloom(cr, look, at, bloomSize(look));
            }
        }
        return;
    }
    // A gap plant gets only its stem and flower, so the rows' foliage is not buried under nine
    // more clumps. Needle-leaved crops have already returned and keep their leaves in the gaps.
    if (!between) {
        clump(cr, look, base, leafSize, 8, rng);
    }
    // All stems are drawn before any head, so that no stem crosses a neighbouring flower.
    for (const Head& head : heads) {
        edgeLine(cr, base + Pt{0, -3}, head.at, look.leaf.shade(),
                 look.bloom == Bloom::Sunflower ? 4 : 2);
        // These two carry a pair of leaves just above the middle of the stem, one to each side,
        // the right one darker.
        if (look.bloom == Bloom::Sunflower || look.bloom == Bloom::Lily) {
            Pt mid = lerp(base, head.at, 0.55);
            foliageLeaf(cr, look.foliage, mid, -M_PI * 0.9, leafSize * 0.8, look.leaf);
            foliageLeaf(cr, look.foliage, mid + Pt{0, -4}, -M_PI * 0.1, leafSize * 0.8,
                        look.leaf.shade());
        }
    }
    for (const Head& head : heads) {
        if (stage == 2) {
            bud(cr, look, head.at, head.size * 0.7);
        } else {
            drawBloom(cr, look, head.at, head.size);
        }
    }
}

// Hashes the stem byte by byte, xor first and then multiply, and adds a separate offset for each
// stage. Unsigned overflow wraps by definition, and the cast makes bytes above 127 hash alike
// whether char is signed or not. Changing any of this rearranges every bed.
uint32_t stemSeed(const std::string& stem, int stage) {
    uint32_t seed = 2166136261u;
    for (char ch : stem) {
        seed = (seed ^ static_cast<unsigned char>(ch)) * 16777619u;
    }
    return seed + static_cast<uint32_t>(stage) * 7919u;
}

}  // namespace

void drawCropStage(Canvas& c, const std::string& stem, int stage) {
    BuildingRecord garden;
    garden.key = "garden";
    garden.id = 1;
    garden.sizeX = garden.sizeY = 4;
    garden.pivotYfineTune = -8;
    // The bed itself, as the garden picture draws it.
    drawWorldPiece(c, garden);
    const CropLook& look = cropLook(stem);
    // The 4 by 4 size and the -8 repeat the garden record above. They must change together, or the
    // plants no longer stand on the drawn bed.
    Footprint fp = Footprint::of(256, 200, 0, -8, 4, 4);
    Rng rng(stemSeed(stem, stage));
    // Four rows of four along the furrows; the ripe bed fills the gaps between them too.
    std::vector<Spot> spots;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            spots.push_back({0.6 + col * 0.93, 0.55 + row * 0.95, false});
            // A gap plant sits half a step further along both axes, and the last row and column
            // have none beyond them. The ripe bed thus has 16 + 9 = 25 plants, the other stages
            // 16.
            if (stage == 3 && row < 3 && col < 3) {
                spots.push_back({1.07 + col * 0.93, 1.02 + row * 0.95, true});
            }
        }
    }
    // Far plants first.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.u + a.v > b.u + b.v; });
    for (const Spot& spot : spots) {
        double depth = (spot.u + spot.v) / 7.5;  // 0 front .. 1 back
        // The back corner may hold plants up to 60 tall, the front ones more.
        double h = std::min(look.height * (1.0 - 0.35 * depth), 60 + (1 - depth) * 60);
        Pt base = fp.space.at(spot.u + rng.range(-0.06, 0.06), spot.v + rng.range(-0.05, 0.05));
        // Keep the tallest bloom inside the picture.
        h = std::min(h, base.y - bloomSize(look) * 0.9 - 3);
        // The box extends 60 to either side, 40 above the head and 10 below the foot, which is why
        // its height is h + 50.
        c.beginObject({base.x - 60, base.y - h - 40, 120, h + 50});
        plant(c.cr(), look, base, stage, h, spot.between, rng);
        c.endObject(stage == 0 ? 0 : 1.2);
    }
}

// Draws three flowers tied at the foot. All positions are in a design 200 units wide and are
// scaled by s, so a size of 100 halves everything, line widths included.
void drawBouquet(cairo_t* cr, const CropLook& look, Pt c, double size) {
    double s = size / 200;
    Pt foot = c + Pt{0, 80 * s};
    const Pt heads[3] = {{-46, -34}, {46, -26}, {0, -60}};
    for (int k = 0; k < 3; ++k) {
        Pt h = c + heads[k] * s;
        // The middle point is pushed outwards by a tenth of the head's x, bowing the side stems:
        // the left one passes x = -27.6 instead of -23. The centre stem stays straight.
        strokePolyline(cr, {foot, lerp(foot, h, 0.5) + Pt{heads[k].x * 0.1 * s, 0}, h},
                       pal::FOLIAGE, 5 * s);
    }
    leaf(cr, foot + Pt{0, -30 * s}, -M_PI * 0.8, 50 * s, 14 * s, pal::FOLIAGE_LIGHT);
    leaf(cr, foot + Pt{0, -24 * s}, -M_PI * 0.2, 50 * s, 14 * s, pal::FOLIAGE);
    // Needle flowers are narrow and lack a solid centre, so one more upright leaf fills out the
    // bunch.
    if (look.bloom == Bloom::Needle) {
        leaf(cr, foot + Pt{0, -10 * s}, -M_PI * 0.5, 60 * s, 6 * s, Colour::hex(0x6E9E6A));
    }
    for (int k = 0; k < 3; ++k) {
        // The top flower comes last and is larger, 60 against 50, so it lies over the two side
        // ones.
        drawBloom(cr, look, c + heads[k] * s, (k == 2 ? 60 : 50) * s);
    }
    // A ribbon ties the stems.
    fillEllipse(cr, foot.x - 7 * s, foot.y - 20 * s, 8 * s, 5 * s, pal::RED);
    fillEllipse(cr, foot.x + 7 * s, foot.y - 20 * s, 8 * s, 5 * s, pal::RED.shade());
    // The knot goes on last to cover the place where the two loops meet.
    fillEllipse(cr, foot.x, foot.y - 19 * s, 4 * s, 4 * s, pal::RED.top());
}

void drawCropIcon(Canvas& c, const std::string& stem) {
    // The shadow is painted before the object begins, so it stays outside the bouquet's outline
    // and lies beneath it. It sits at y = 180, close to the foot of the stems at 106 + 80 = 186.
    softShadow(c.cr(), 100, 180, 44, 10);
    c.beginObject();
    drawBouquet(c.cr(), cropLook(stem), {100, 106}, 200);
    c.endObject(2);
}

}  // namespace artgen
