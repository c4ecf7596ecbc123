#include "ui/Figures.h"

#include <cmath>

#include "core/Paint.h"

namespace artgen::ui {

namespace {

struct Build {
    Colour skin, hair, shirt, trousers, shoes;
    double facing;  // -1 left, 0 to the viewer, 1 right
    bool overalls, strawHat, beard, moustache, wave;
};

Build buildOf(Figure who) {
    switch (who) {
        case Figure::Sohrab:
            return {pal::SKIN_MID,
                    pal::HAIR_DARK,
                    pal::BLUE,
                    Colour::hex(0x5A4A3A),
                    Colour::hex(0x3B2B20),
                    1,
                    false,
                    false,
                    false,
                    true,
                    true};
        case Figure::Gholam:
            return {pal::SKIN_LIGHT,
                    pal::HAIR_BROWN,
                    pal::CREAM,
                    pal::ORANGE,
                    Colour::hex(0x6B4220),
                    0,
                    true,
                    true,
                    false,
                    false,
                    false};
        case Figure::Bahador:
            break;
    }
    return {pal::SKIN_DARK,
            pal::HAIR_DARK,
            pal::GREEN,
            Colour::hex(0x4A5A6A),
            Colour::hex(0x3B2B20),
            -1,
            false,
            false,
            true,
            false,
            false};
}

// A limb or body part with its shaded right side, light from the upper left.
void part(cairo_t* cr, double x, double y, double w, double h, double r, const Colour& base) {
    roundedRectPath(cr, x, y, w, h, r);
    fill(cr, base);
    cairo_save(cr);
    roundedRectPath(cr, x, y, w, h, r);
    cairo_clip(cr);
    fillRect(cr, x + w * 0.72, y, w, h, base.shade());
    cairo_restore(cr);
}

// Design space: 260 wide, 420 high, feet at y 412.
void body(Canvas& canvas, const Build& b) {
    cairo_t* cr = canvas.cr();
    const double f = b.facing * 7;
    softShadow(cr, 130, 410, 62, 9);
    canvas.beginObject();
    // Legs and shoes.
    part(cr, 96, 280, 30, 122, 12, b.trousers);
    part(cr, 134, 280, 30, 122, 12, b.trousers);
    part(cr, 88 + f, 392, 40, 20, 9, b.shoes);
    part(cr, 132 + f, 392, 40, 20, 9, b.shoes);
    // Arms behind the torso's edge, hands below the cuffs.
    double leftArmAngle = 0.12, rightArmAngle = -0.12;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 130 + side * 52, 184);
        bool waving = b.wave && side == 1;
        cairo_rotate(cr, waving ? -2.5 : (side < 0 ? leftArmAngle : rightArmAngle));
        part(cr, -15, -6, 30, 96, 14, b.overalls ? pal::CREAM.shade() : b.shirt);
        fillEllipse(cr, 0, 96, 15, 15, b.skin);
        cairo_restore(cr);
    }
    // Torso.
    part(cr, 78, 170, 104, 130, 30, b.shirt);
    if (b.overalls) {
        part(cr, 90, 220, 80, 84, 16, b.trousers);
        cairo_rectangle(cr, 94, 170, 12, 56);
        cairo_rectangle(cr, 154, 170, 12, 56);
        fill(cr, b.trousers);
        fillEllipse(cr, 100, 226, 5, 5, pal::GOLD);
        fillEllipse(cr, 160, 226, 5, 5, pal::GOLD);
        roundedRectPath(cr, 112, 240, 36, 26, 6);
        fill(cr, b.trousers.shade());
    } else {
        polygonPath(cr, {{112, 170}, {130, 196}, {148, 170}});
        fill(cr, b.shirt.top());
        fillRect(cr, 78, 268, 104, 14, pal::BROWN.shade());
        roundedRectPath(cr, 120, 266, 20, 18, 4);
        fill(cr, pal::GOLD);
    }
    // Neck and head.
    part(cr, 116, 150, 28, 30, 8, b.skin);
    fillEllipse(cr, 130 - 50 + f * 0.6, 110, 12, 15, b.skin);
    fillEllipse(cr, 130 + 50 + f * 0.6, 110, 12, 15, b.skin);
    ellipsePath(cr, 130 + f * 0.4, 100, 52, 56);
    fill(cr, b.skin);
    if (b.strawHat) {
        fillEllipse(cr, 130, 64, 92, 18, pal::STRAW);
        cairo_new_path(cr);
        cairo_arc(cr, 130, 62, 48, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fill(cr, pal::STRAW.top());
        fillRect(cr, 82, 50, 96, 10, pal::TERRACOTTA);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 78 + f * 0.4, 104);
        cairo_curve_to(cr, 70, 20, 190, 20, 182 + f * 0.4, 104);
        cairo_curve_to(cr, 176, 74, 150, 66, 136 + f, 62);
        cairo_curve_to(cr, 120, 78, 96, 76, 78 + f * 0.4, 104);
        fill(cr, b.hair);
    }
    if (b.beard) {
        cairo_new_path(cr);
        cairo_move_to(cr, 82 + f, 108);
        cairo_curve_to(cr, 86 + f, 172, 176 + f, 172, 180 + f, 108);
        cairo_curve_to(cr, 164 + f, 132, 98 + f, 132, 82 + f, 108);
        fill(cr, b.hair);
    }
    canvas.endObject(2);
    // Face.
    const double fx = 130 + f * 1.6;
    for (int side = -1; side <= 1; side += 2) {
        double ex = fx + side * 18;
        fillEllipse(cr, ex, 104, 6, 8, pal::OUTLINE);
        fillEllipse(cr, ex + 2, 101, 2.2, 2.2, pal::WHITE);
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 9, 88);
        cairo_curve_to(cr, ex - 3, 83, ex + 3, 83, ex + 9, 88);
        setColour(cr, b.hair.shade());
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        fillEllipse(cr, ex + side * 6, 122, 8, 5, Colour::hex(0xE8776B, 0.35));
    }
    fillEllipse(cr, fx + b.facing * 4, 118, 6, 5, b.skin.shade());
    if (b.moustache) {
        roundedRectPath(cr, fx - 17, 126, 34, 8, 4);
        fill(cr, b.hair);
    }
    cairo_new_path(cr);
    cairo_arc(cr, fx, 128, 13, M_PI * 0.18, M_PI * 0.82);
    setColour(cr, b.beard ? pal::WHITE : pal::OUTLINE);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

}  // namespace

void drawFigure(Canvas& c, Figure who, Framing framing) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    double s = framing == Framing::Full ? c.height() / 420.0 : c.width() / 260.0;
    cairo_translate(cr, (c.width() - 260 * s) / 2, 0);
    cairo_scale(cr, s, s);
    c.setOutlineScale(1.5);
    body(c, buildOf(who));
    cairo_restore(cr);
}

}  // namespace artgen::ui
