// Plants and stones: rocks, bushes, trees, mushrooms, clover, wild flowers, pavements, the pit.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Seeded.h"
#include "world/Families.h"

namespace artgen {

namespace {

// Points keep their order round the oval: with n = 7 the step is about 0.9 radians, more than two
// shifts of 0.15 can close. Each point takes two numbers from rng, angle first, so changing n or
// the order alters everything drawn later from the same generator.
std::vector<Pt> jitteredOval(Rng& rng, double cx, double cy, double rx, double ry, int n,
                             double jitter) {
    std::vector<Pt> pts;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n + rng.range(-0.15, 0.15);
        double r = 1 + rng.range(-jitter, jitter);
        pts.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    return pts;
}

// Scaling is done about the centre before the shift is added, so the shift is in full picture
// units and isn't shrunk by the scale. Point order is kept, which leaves the result a valid
// polygon.
std::vector<Pt> transformed(const std::vector<Pt>& pts, Pt centre, double scale, Pt shift) {
    std::vector<Pt> out;
    for (const Pt& q : pts) {
        out.push_back(centre + (q - centre) * scale + shift);
    }
    return out;
}

// A faceted rock: shade lower right, lit middle, a flat top facet upper left.
void rock(cairo_t* cr, Rng& rng, double cx, double baseY, double rx, double ry, const Colour& c) {
    double cy = baseY - ry;
    auto outline = jitteredOval(rng, cx, cy, rx, ry, 7, 0.12);
    // Jitter can push a point up to 12% of ry below the base line. Clamping it there gives the
    // rock a flat foot to stand on.
    for (Pt& q : outline) {
        q.y = std::min(q.y, baseY);
    }
    fillPolygon(cr, outline, c.shade());
    // The clip keeps the facets inside the outline. The middle one reaches about 1.04 rx to the
    // left (0.9 + 0.14) and would stick out without it, while on the right it ends near 0.76 rx
    // and leaves the shaded strip.
    cairo_save(cr);
    polygonPath(cr, outline);
    cairo_clip(cr);
    fillPolygon(cr, transformed(outline, {cx, cy}, 0.9, {-rx * 0.14, -ry * 0.12}), c);
    fillPolygon(cr, transformed(outline, {cx, cy}, 0.5, {-rx * 0.22, -ry * 0.4}), c.top());
    cairo_restore(cr);
}

}  // namespace

// The generator is seeded from the picture's number and size class, so a stone looks the same on
// each run. The two classes share rock() but place their rocks by different rules.
void drawStones(Piece& p) {
    cairo_t* cr = p.cr;
    bool big = p.is("big_stone");
    int n = p.number();
    Rng rng(n * 13 + (big ? 100 : 0));
    Pt c = p.fp.centre;
    double span = 16.0 * (p.fp.sizeX + p.fp.sizeY);  // half the footprint's width
    softShadow(cr, c.x, c.y, span * 0.75, span * 0.36);
    Colour base = (n % 2 == 0) ? pal::STONE : pal::STONE.mix(pal::ROCK_DARK, 0.35);
    p.begin();
    if (big) {
        // The rise is what the height p.h leaves above the footprint's own 16 units per tile side.
        // For a 2 by 2 footprint with p.h at 100, span is 64 and rise is 36.
        double rise = p.h - 16.0 * (p.fp.sizeX + p.fp.sizeY);
        int rocks = n == 4 ? 4 : 2;
        // Back rocks first; the main rock stands on the centre.
        for (int i = rocks - 1; i >= 1; --i) {
            // Odd rocks go right and even ones left. With four rocks the order is 3 right, 2 left,
            // 1 right, each lower on the picture than the one before, and then the main rock over
            // them all.
            double side = (i % 2 ? 1 : -1) * span * 0.42;
            rock(cr, rng, c.x + side, c.y - span * 0.05 * i, span * 0.32,
                 (span * 0.16 + rise * 0.35), base.mix(pal::ROCK_DARK, 0.15 * i));
        }
        rock(cr, rng, c.x - span * 0.05, c.y + span * 0.18, span * 0.55, span * 0.16 + rise * 0.55,
             base);
    } else {
        // Numbers 1 to 5 give 2, 3, 1, 2 and 3 rocks.
        int rocks = n == 5 ? 3 : (n % 3) + 1;
        for (int i = rocks - 1; i >= 0; --i) {
            // Offsets are centred on the footprint: three rocks stand at -0.42, 0 and 0.42 of
            // span, a single one at 0. Rock 0 is the largest and is painted last, in front, with
            // the others raised by 3 units per step.
            double off = (i - (rocks - 1) / 2.0) * span * 0.42;
            double r = span * (i == 0 ? 0.42 : 0.28);
            rock(cr, rng, c.x + off, c.y + span * 0.22 - i * 3, r, r * 0.7, base);
        }
    }
    p.end();
}

void drawBush(Piece& p) {
    cairo_t* cr = p.cr;
    int n = p.number();
    Rng rng(n * 7 + 3);
    Pt c = p.fp.centre;
    double span = 16.0 * (p.fp.sizeX + p.fp.sizeY);
    double rise = p.h - 16.0 * (p.fp.sizeX + p.fp.sizeY);
    softShadow(cr, c.x, c.y, span * 0.8, span * 0.38);
    const Colour bases[6] = {pal::FOLIAGE, pal::FOLIAGE_LIGHT,    Colour::hex(0x4E9A2E),
                             pal::FOLIAGE, Colour::hex(0x6DAA3A), pal::FOLIAGE_DARK};
    const Colour blossom[6] = {pal::WHITE, pal::PINK,   pal::YELLOW,
                               pal::RED,   pal::PURPLE, Colour::hex(0xF28B2D)};
    // Numbers start at 1, since 0 would index before the start of the arrays. From 7 on the six
    // colours repeat, and the blossom colour uses the same index.
    Colour base = bases[(n - 1) % 6];
    p.begin();
    int blobs = 5 + n % 3;
    struct Blob {
        double x, y, rx, ry;
    };
    std::vector<Blob> list;
    for (int i = 0; i < blobs; ++i) {
        double a = 2 * M_PI * i / blobs + rng.range(-0.3, 0.3);
        double rx = span * rng.range(0.3, 0.4);
        list.push_back({c.x + std::cos(a) * span * 0.4,
                        c.y - rise * 0.3 + std::sin(a) * span * 0.15, rx, rx * 0.82});
    }
    // Blobs lower on the picture are nearer and must be painted later. The stable sort keeps blobs
    // of equal y in creation order, so the picture stays repeatable.
    std::stable_sort(list.begin(), list.end(),
                     [](const Blob& a, const Blob& b) { return a.y < b.y; });
    for (const Blob& b : list) {
        // A blob that would hang below the foot line is moved up whole, not squashed, because its
        // centre is derived from the limited bottom.
        double bottom = std::min(b.y + b.ry, c.y + span * 0.42);
        bandedBlob(cr, b.x, bottom - b.ry, b.rx, b.ry, base);
    }
    // The large middle blob goes over the ring and closes the gap in its centre.
    bandedBlob(cr, c.x - 2, c.y - rise * 0.5, span * 0.5, span * 0.3 + rise * 0.3, base);
    // Bushes 1 and 4 stay plain green. The others get more blossoms as the number grows, for
    // example 14 for bush 2.
    if (n != 1 && n != 4) {
        for (int i = 0; i < 10 + 2 * n; ++i) {
            double x = c.x + rng.range(-span * 0.6, span * 0.6);
            double y = c.y - rise * rng.range(0.2, 0.85);
            fillEllipse(cr, x, y, 3.2, 3.0, blossom[(n - 1) % 6]);
            fillEllipse(cr, x - 0.8, y - 0.8, 1.2, 1.2, blossom[(n - 1) % 6].top());
        }
    }
    p.end();
}

void drawTree(Piece& p) {
    cairo_t* cr = p.cr;
    bool fruit = p.number() == 2;
    Pt base = p.fp.centre;  // (95, 223): the trunk stands on the footprint's centre
    softShadow(cr, base.x, base.y, 56, 24);
    p.begin();
    // Roots and trunk.
    fillPolygon(cr,
                {base + Pt{-14, 4}, base + Pt{-7, -6}, base + Pt{7, -6}, base + Pt{15, 4},
                 base + Pt{4, 0}, base + Pt{-4, 1}},
                pal::TRUNK);
    cylinder(cr, base + Pt{0, -2}, 9, 80, pal::TRUNK);
    Rng rng(fruit ? 23 : 19);
    Colour leaf = fruit ? pal::FOLIAGE_LIGHT : pal::FOLIAGE;
    // The crown has to cover the trunk's top, which ends 82 above the base. The plain crown's
    // lowest blob reaches down to about 60 above the base and the fruit crown's to about 81, so
    // raising the fruit crown or shortening the trunk would open a gap.
    double cy = base.y - (fruit ? 140 : 130);
    struct Blob {
        double x, y, r;
    };
    // List order is paint order: the sides first, then the upper pair, the low middle blob and the
    // top one. Offsets are measured from the trunk's x and the crown's centre.
    std::vector<Blob> blobs = fruit ? std::vector<Blob>{{-44, 10, 38}, {40, 12, 38}, {-20, -34, 42},
                                                        {24, -30, 40}, {0, 20, 44},  {0, -48, 32}}
                                    : std::vector<Blob>{{-52, 18, 38}, {50, 16, 40}, {-26, -26, 46},
                                                        {28, -22, 46}, {0, 28, 48},  {-4, -52, 36}};
    for (const Blob& b : blobs) {
        bandedBlob(cr, base.x + b.x, cy + b.y, b.r, b.r * 0.88, leaf);
    }
    if (fruit) {
        for (int i = 0; i < 16; ++i) {
            // Separate declarators make x take its random number before y. As two arguments of one
            // call their order would be unspecified, and the fruit could move between compilers.
            double x = base.x + rng.range(-70, 70), y = cy + rng.range(-60, 50);
            bandedBlob(cr, x, y, 5.5, 5.5, pal::RED);
        }
    } else {
        for (int i = 0; i < 14; ++i) {
            double x = base.x + rng.range(-70, 60), y = cy + rng.range(-60, 40);
            fillEllipse(cr, x, y, 7, 4, leaf.top());
        }
    }
    p.end();
}

void drawMushroom(Piece& p) {
    cairo_t* cr = p.cr;
    int n = p.number();
    Colour cap = p.accent(pal::RED);
    Pt c = p.fp.centre;
    softShadow(cr, c.x, c.y, 20, 8);
    // Here (x, y) is the foot of the stem and capR sets every other size, including the stem's
    // radius. The cap is painted after the stem and covers its upper end.
    auto mushroom = [&](double x, double y, double stemH, double capR) {
        cylinder(cr, {x, y}, capR * 0.32, stemH, Colour::hex(0xF4EAD2));
        double top = y - stemH;
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - capR, top + 2);
        // With both control points at 1.05 capR, the curve peaks at three quarters of that height:
        // about 12 units above the stem's top for a capR of 16.
        cairo_curve_to(cr, x - capR, top - capR * 1.05, x + capR, top - capR * 1.05, x + capR,
                       top + 2);
        cairo_curve_to(cr, x + capR * 0.5, top + capR * 0.3, x - capR * 0.5, top + capR * 0.3,
                       x - capR, top + 2);
        cairo_close_path(cr);
        // The path has to survive the clip, because the next line fills it. The clip then holds
        // the lit areas and spots inside the cap.
        cairo_clip_preserve(cr);
        fill(cr, cap.shade());
        fillEllipse(cr, x - capR * 0.12, top - capR * 0.18, capR * 0.9, capR * 0.6, cap);
        fillEllipse(cr, x - capR * 0.4, top - capR * 0.45, capR * 0.38, capR * 0.22, cap.top());
        for (int i = 0; i < 4; ++i) {
            // The four spots sit at about -0.68, -0.23, 0.23 and 0.68 of capR, alternating between
            // heights of 0.25 and 0.45 capR.
            double dx = (i - 1.5) * capR * 0.45, dy = -capR * (0.25 + 0.2 * (i % 2));
            fillEllipse(cr, x + dx, top + dy, capR * 0.13, capR * 0.09, Colour::hex(0xFFF7EA));
        }
        cairo_restore(cr);
    };
    p.begin();
    // In the pairs the mushroom with the lower foot is painted second, as it stands nearer.
    // Numbers other than 1 and 2 get the tall one with a small companion.
    if (n == 1) {
        mushroom(c.x, c.y + 6, 12, 17);
    } else if (n == 2) {
        mushroom(c.x + 12, c.y + 2, 10, 11);
        mushroom(c.x - 6, c.y + 8, 16, 16);
    } else {
        mushroom(c.x + 13, c.y + 5, 9, 9);
        mushroom(c.x - 4, c.y + 8, 30, 15);
    }
    p.end();
}

void drawClover(Piece& p) {
    cairo_t* cr = p.cr;
    Colour leaf = p.accent(pal::GREEN);
    Pt c = p.fp.centre;
    softShadow(cr, c.x, c.y, 20, 8);
    p.begin();
    const Pt spots[4] = {{-12, 2}, {10, 0}, {-1, -8}, {2, 8}};
    for (const Pt& o : spots) {
        Pt q = c + o;
        edgeLine(cr, q + Pt{0, 6}, q, pal::FOLIAGE_DARK, 1.5);
        for (int k = 0; k < 3; ++k) {
            // The first leaflet points straight up and the others follow at 120 degrees. They
            // circle a point 4 units above the stalk's end, with y radii smaller than x for the
            // tilted view.
            double a = -M_PI / 2 + k * 2 * M_PI / 3;
            double lx = q.x + std::cos(a) * 5, ly = q.y - 4 + std::sin(a) * 3.5;
            bandedBlob(cr, lx, ly, 5, 4, leaf);
        }
    }
    p.end();
}

void drawWildFlower(Piece& p) {
    cairo_t* cr = p.cr;
    Colour petal = p.variant == "silver" ? Colour::hex(0xDDE3EA) : p.accent(pal::RED);
    Pt c = p.fp.centre;
    softShadow(cr, c.x, c.y, 20, 8);
    p.begin();
    const Pt heads[4] = {{-12, -20}, {9, -26}, {-2, -34}, {14, -14}};
    for (int i = 0; i < 4; ++i) {
        // Roots stand close together at x offsets -6, -2, 2 and 6 while the heads spread wider, so
        // the stems fan out. The middle point, pushed 2 units right, bends each stem.
        Pt root = c + Pt{(i - 1.5) * 4, 6};
        Pt head = c + heads[i];
        strokePolyline(cr, {root, lerp(root, head, 0.5) + Pt{2, 0}, head}, pal::FOLIAGE_DARK, 2);
        fillEllipse(cr, lerp(root, head, 0.45).x - 4, lerp(root, head, 0.45).y, 4, 2, pal::FOLIAGE);
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            fillEllipse(cr, head.x + std::cos(a) * 4, head.y + std::sin(a) * 3.2, 3.4, 3,
                        k < 2 ? petal.top() : petal);
        }
        // The yellow centre is painted after the petals so that it hides where their inner ends
        // meet.
        fillEllipse(cr, head.x, head.y, 2.2, 2, Colour::hex(0xF3D23B));
    }
    p.end();
}

void drawPavement(Piece& p) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    int n = p.number();
    Rng rng(40 + n);
    p.begin();
    // A thin slab bed, then the stones on it.
    isoBoxFaces(cr, s, 0.12, 1.88, 0.12, 1.88, 0, 5, pal::SAND.shade(), pal::SAND.shade().shade(),
                pal::SAND);
    // Stones fill 1.68 of the slab's width whatever their number. With two per side the step is
    // 0.84: the first runs from 0.20 to 0.96 and the next from 1.04 to 1.80, which leaves a joint
    // of 0.08.
    int cells = n == 1 ? 2 : (n == 2 ? 3 : 4);
    double step = 1.68 / cells;
    // Both loops count down because larger u and v lie farther away, so nearer stones cover the
    // sides of those behind.
    for (int i = cells - 1; i >= 0; --i) {
        for (int j = cells - 1; j >= 0; --j) {
            double u0 = 0.16 + i * step + 0.04, v0 = 0.16 + j * step + 0.04;
            double u1 = u0 + step - 0.08, v1 = v0 + step - 0.08;
            // Only pavement 3 mixes in sand, on the cells where i + j is odd, which makes a
            // chequered pattern. It also allows a stronger mix, up to 0.5 instead of 0.25.
            Colour st = pal::STONE.mix(n == 3 && (i + j) % 2 ? pal::SAND : pal::ROCK_DARK,
                                       rng.range(0.0, n == 3 ? 0.5 : 0.25));
            isoBox(cr, s, u0, u1, v0, v1, 5, 8, st);
        }
    }
    p.end();
}

void drawPit(Piece& p) {
    cairo_t* cr = p.cr;
    const IsoSpace& s = p.s();
    Rng rng(77);
    p.begin();
    fillPolygon(cr, diamond(s, 0.3, 3.7, 0.3, 3.7, 0), pal::SOIL.top());
    // The hole: an inner diamond with its far walls showing.
    auto hole = diamond(s, 0.9, 3.1, 0.9, 3.1, 0);
    fillPolygon(cr, hole, Colour::hex(0x3E2A17));
    // The walls at u = 3.1 and v = 3.1 are the far ones, the only two whose inner sides the viewer
    // can see. They drop 26 units to the floor painted below.
    fillPolygon(cr, {s.at(3.1, 0.9), s.at(3.1, 3.1), s.at(3.1, 3.1, -26), s.at(3.1, 0.9, -26)},
                pal::SOIL.shade());
    fillPolygon(cr, {s.at(0.9, 3.1), s.at(3.1, 3.1), s.at(3.1, 3.1, -26), s.at(0.9, 3.1, -26)},
                pal::SOIL);
    // The floor is the same diamond 26 units lower, so on the picture it would spill over the near
    // rim. Clipping to the hole hides that part.
    cairo_save(cr);
    polygonPath(cr, hole);
    cairo_clip(cr);
    fillPolygon(
        cr, {s.at(3.1, 0.9, -26), s.at(3.1, 3.1, -26), s.at(0.9, 3.1, -26), s.at(0.9, 0.9, -26)},
        Colour::hex(0x2A1C10));
    cairo_restore(cr);
    // Dug-out mounds around the rim.
    for (int i = 0; i < 10; ++i) {
        // Mounds line only the two near edges. The first five run along u = 0.55 with v at 0.55,
        // 1.13, 1.71, 2.29 and 2.87, and the next five repeat those steps along v = 0.55, so both
        // rows start at the near corner.
        double t = i / 10.0;
        double u = t < 0.5 ? 0.55 : 0.55 + (t - 0.5) * 2 * 2.9;
        double v = t < 0.5 ? 0.55 + t * 2 * 2.9 : 0.55;
        Pt q = s.at(u + rng.range(-0.1, 0.1), v + rng.range(-0.1, 0.1));
        bandedBlob(cr, q.x, q.y - 5, 14, 8, pal::SOIL);
    }
    p.end();
}

}  // namespace artgen
