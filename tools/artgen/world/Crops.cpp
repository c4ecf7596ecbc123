#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "core/CatalogueTables.h"
#include "core/Seeded.h"
#include "world/Families.h"
#include "world/Flora.h"

namespace artgen {

const CropLook& cropLook(const std::string& stem) {
    static const std::map<std::string, CropLook> looks = {
        {"frankenia", {Bloom::Heath, Colour::hex(0xEF87B6), Colour::hex(0xC8508A), 34}},
        {"papital", {Bloom::Poppy, Colour::hex(0xF3D23B), Colour::hex(0xB0821F), 40}},
        {"calendula", {Bloom::Daisy, Colour::hex(0xF28B2D), Colour::hex(0xB0561F), 42}},
        {"lilium", {Bloom::Lily, Colour::hex(0xFBF4F0), Colour::hex(0xEF87B6), 56}},
        {"rose_r", {Bloom::Rose, Colour::hex(0xD2303B), Colour::hex(0x8E1F28), 50}},
        {"rose_w", {Bloom::Rose, Colour::hex(0xFBF7EE), Colour::hex(0xE6D9B8), 50}},
        {"violet", {Bloom::FivePetal, Colour::hex(0x8E5CC2), Colour::hex(0xF3D23B), 28}},
        {"gerbera", {Bloom::Daisy, Colour::hex(0xE8407A), Colour::hex(0x6B3A1E), 46}},
        {"hyacinth", {Bloom::Spike, Colour::hex(0x6A6FD8), Colour::hex(0x4A4FB0), 44}},
        {"nasturcja", {Bloom::Poppy, Colour::hex(0xE8552A), Colour::hex(0xF3D23B), 32, true}},
        {"canina", {Bloom::FivePetal, Colour::hex(0xF7C6D3), Colour::hex(0xF3D23B), 48}},
        {"tulipa", {Bloom::Tulip, Colour::hex(0xD2453B), Colour::hex(0x8E1F28), 46}},
        {"helianthus", {Bloom::Sunflower, Colour::hex(0xF8C21C), Colour::hex(0x6B3A1E), 84}},
        {"rosemary", {Bloom::Needle, Colour::hex(0xA9C8F0), Colour::hex(0x7E9FD0), 40}},
        {"geranium", {Bloom::Cluster, Colour::hex(0xC8308C), Colour::hex(0x8E1F60), 38}},
    };
    auto it = looks.find(stem);
    if (it == looks.end()) {
        throw std::runtime_error("no look for the crop " + stem);
    }
    return it->second;
}

namespace {

void petalRing(cairo_t* cr, Pt c, int n, double r, double pr, double pry, const Colour& col,
               double turn = 0) {
    for (int k = 0; k < n; ++k) {
        double a = turn + k * 2 * M_PI / n;
        Pt q = c + Pt{std::cos(a) * r, std::sin(a) * r * 0.8};
        double facing = std::cos(a + M_PI * 0.75);
        fillEllipse(cr, q.x, q.y, pr, pry,
                    facing > 0.2 ? col.top() : (facing < -0.4 ? col.shade() : col));
    }
}

void leaf(cairo_t* cr, Pt base, double angle, double length, double width, const Colour& c) {
    Pt tip = base + Pt{std::cos(angle) * length, std::sin(angle) * length};
    Pt n{-std::sin(angle) * width, std::cos(angle) * width};
    Pt mid = lerp(base, tip, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, base.x, base.y);
    cairo_curve_to(cr, mid.x + n.x, mid.y + n.y, mid.x + n.x * 0.5, mid.y + n.y * 0.5, tip.x,
                   tip.y);
    cairo_curve_to(cr, mid.x - n.x * 0.5, mid.y - n.y * 0.5, mid.x - n.x, mid.y - n.y, base.x,
                   base.y);
    cairo_close_path(cr);
    fill(cr, c);
}

}  // namespace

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
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, c.x - s * 0.04, c.y - s * 0.06, s * (0.32 - k * 0.1),
                          M_PI * (0.1 + k * 0.5), M_PI * (1.3 + k * 0.5));
                setColour(cr, look.heart);
                cairo_set_line_width(cr, std::max(1.0, s * 0.06));
                cairo_stroke(cr);
            }
            break;
        case Bloom::Spike:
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
                double a = k * 2.4;
                double r = s * 0.35 * std::sqrt((k + 1) / 9.0);
                fillEllipse(cr, c.x + std::cos(a) * r, c.y + std::sin(a) * r * 0.8, s * 0.14,
                            s * 0.12, k % 3 == 0 ? p.top() : p);
            }
            break;
        case Bloom::FivePetal:
            petalRing(cr, c, 5, s * 0.32, s * 0.28, s * 0.24, p, -M_PI / 2);
            fillEllipse(cr, c.x, c.y, s * 0.14, s * 0.14, look.heart);
            break;
        case Bloom::Cluster:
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

void plant(cairo_t* cr, const CropLook& look, Pt base, int stage, double heightScale, Rng& rng) {
    const Colour leafC = pal::FOLIAGE_LIGHT, leafD = pal::FOLIAGE;
    if (stage == 0) {
        fillEllipse(cr, base.x, base.y, 6, 3, pal::SOIL.shade());
        fillEllipse(cr, base.x - 1, base.y - 1, 2, 1.5, Colour::hex(0x5A3A1A));
        edgeLine(cr, base, base + Pt{1, -5}, Colour::hex(0xB8D86A), 1.5);
        return;
    }
    if (stage == 1) {
        edgeLine(cr, base, base + Pt{0, -10}, leafD, 2);
        leaf(cr, base + Pt{0, -8}, -M_PI * 0.85, 13, 5, leafC);
        leaf(cr, base + Pt{0, -8}, -M_PI * 0.15, 13, 5, leafD);
        return;
    }
    double h = look.height * heightScale * (stage == 2 ? 0.55 : 1.0);
    if (look.bloom == Bloom::Needle) {
        for (int k = 0; k < 7; ++k) {
            double a = -M_PI / 2 + (k - 3) * 0.16;
            Pt tip = base + Pt{std::cos(a) * h, std::sin(a) * h};
            edgeLine(cr, base, tip, k % 2 ? leafD : Colour::hex(0x6E9E6A), 2);
            if (stage == 3 && k % 2 == 0) {
                drawBloom(cr, look, lerp(base, tip, 0.75), 12);
            }
        }
        return;
    }
    // Leaves round the foot, the stem, then the flower.
    double lw = look.roundLeaves ? 8 : 4;
    for (int k = 0; k < 4; ++k) {
        double a = -M_PI / 2 + (k - 1.5) * 0.7 + rng.range(-0.1, 0.1);
        leaf(cr, base + Pt{0, -2}, a, std::min(18.0, h * 0.45), lw, k % 2 ? leafC : leafD);
    }
    Pt top = base + Pt{rng.range(-2, 2), -h};
    edgeLine(cr, base, top, leafD, look.bloom == Bloom::Sunflower ? 4 : 2);
    if (look.bloom == Bloom::Sunflower) {
        leaf(cr, lerp(base, top, 0.5), -M_PI * 0.85, 16, 6, leafC);
        leaf(cr, lerp(base, top, 0.6), -M_PI * 0.1, 16, 6, leafD);
    }
    if (stage == 3) {
        double size = look.bloom == Bloom::Sunflower ? 22 : (look.bloom == Bloom::Spike ? 18 : 15);
        drawBloom(cr, look, top, size);
    } else {
        fillEllipse(cr, top.x, top.y, 3, 4, pal::FOLIAGE_DARK);
        fillEllipse(cr, top.x, top.y - 2, 2, 2.5, look.petal.mix(pal::FOLIAGE_DARK, 0.5));
    }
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
    Footprint fp = Footprint::of(256, 200, 0, -8, 4, 4);
    Rng rng(static_cast<uint32_t>(stem.size() * 31 + stage));
    c.beginObject();
    // Far rows first; the back corner may hold plants up to 60 tall, the front ones more.
    for (int row = 3; row >= 0; --row) {
        for (int col = 3; col >= 0; --col) {
            double u = 0.6 + col * 0.93, v = 0.55 + row * 0.95;
            double depth = (u + v) / 7.5;  // 0 front .. 1 back
            double scale = 1.0 - 0.35 * depth;
            if (look.height * scale > 60 + (1 - depth) * 60) {
                scale = (60 + (1 - depth) * 60) / look.height;
            }
            plant(c.cr(), look, fp.space.at(u, v), stage, scale, rng);
        }
    }
    c.endObject(stage == 0 ? 0 : 1.5);
}

void drawBouquet(cairo_t* cr, const CropLook& look, Pt c, double size) {
    double s = size / 200;
    Pt foot = c + Pt{0, 80 * s};
    const Pt heads[3] = {{-46, -34}, {46, -26}, {0, -60}};
    for (int k = 0; k < 3; ++k) {
        Pt h = c + heads[k] * s;
        strokePolyline(cr, {foot, lerp(foot, h, 0.5) + Pt{heads[k].x * 0.1 * s, 0}, h},
                       pal::FOLIAGE, 5 * s);
    }
    leaf(cr, foot + Pt{0, -30 * s}, -M_PI * 0.8, 50 * s, 14 * s, pal::FOLIAGE_LIGHT);
    leaf(cr, foot + Pt{0, -24 * s}, -M_PI * 0.2, 50 * s, 14 * s, pal::FOLIAGE);
    if (look.bloom == Bloom::Needle) {
        leaf(cr, foot + Pt{0, -10 * s}, -M_PI * 0.5, 60 * s, 6 * s, Colour::hex(0x6E9E6A));
    }
    for (int k = 0; k < 3; ++k) {
        drawBloom(cr, look, c + heads[k] * s, (k == 2 ? 60 : 50) * s);
    }
    // A ribbon ties the stems.
    fillEllipse(cr, foot.x - 7 * s, foot.y - 20 * s, 8 * s, 5 * s, pal::RED);
    fillEllipse(cr, foot.x + 7 * s, foot.y - 20 * s, 8 * s, 5 * s, pal::RED.shade());
    fillEllipse(cr, foot.x, foot.y - 19 * s, 4 * s, 4 * s, pal::RED.top());
}

void drawCropIcon(Canvas& c, const std::string& stem) {
    softShadow(c.cr(), 100, 180, 44, 10);
    c.beginObject();
    drawBouquet(c.cr(), cropLook(stem), {100, 106}, 200);
    c.endObject(2);
}

}  // namespace artgen
