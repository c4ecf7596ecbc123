/*
 * Paints a round farm scene in a design space centred on (0, 0) with its rim at radius 100, and
 * leaves it to the cairo transform to carry it to the wanted place and size. Layers go down from
 * back to front, so the order of the blocks decides what hides what. The scenery is clipped to the
 * disc, and two rings are stroked over the cut edge once that clip is lifted. Saves and restores
 * are nested in pairs, so the caller's transform and clip come back unchanged.
 */
#include "ui/Emblem.h"

#include <cmath>

#include "core/Paint.h"
#include "ui/Kit.h"

namespace artgen::ui {

void drawEmblem(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r / 100, r / 100);
    c.beginObject({-105, -105, 210, 210});
    // Sky disc.
    ellipsePath(cr, 0, 0, 100, 100);
    fill(cr, Colour::hex(0xBFE6F7));
    cairo_save(cr);
    ellipsePath(cr, 0, 0, 100, 100);
    cairo_clip(cr);
    // Sun with short rays.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, 52 + 30 * std::cos(a - 0.12), -48 + 30 * std::sin(a - 0.12));
        cairo_line_to(cr, 52 + 42 * std::cos(a), -48 + 42 * std::sin(a));
        cairo_line_to(cr, 52 + 30 * std::cos(a + 0.12), -48 + 30 * std::sin(a + 0.12));
        fill(cr, pal::YELLOW);
    }
    fillEllipse(cr, 52, -48, 24, 24, Colour::hex(0xF8D23A));
    fillEllipse(cr, 48, -52, 15, 15, Colour::hex(0xFBE08A));
    // Rainbow.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // The centre lines step inwards by 8, from radius 88 to 48, while each stroke is 8.4 wide;
        // the 0.4 of overlap keeps sky from showing between the bands.
        cairo_arc(cr, 0, 40, 88 - i * 8, M_PI, 2 * M_PI);
        setColour(cr, col::RAINBOW[i]);
        cairo_set_line_width(cr, 8.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Hills.
    fillEllipse(cr, -70, 80, 110, 55, pal::GRASS_LIGHT);
    fillEllipse(cr, 80, 86, 110, 50, pal::GRASS_DARK.mix(pal::GRASS, 0.5));
    fillEllipse(cr, 0, 118, 150, 60, pal::GRASS_DARK);
    // Barn.
    const Colour red = pal::TERRACOTTA;
    polygonPath(cr, {{-38, 70}, {-38, 10}, {0, -22}, {38, 10}, {38, 70}});
    fill(cr, red);
    polygonPath(cr, {{12, 70}, {12, -12}, {38, 10}, {38, 70}});
    fill(cr, red.shade());
    polygonPath(cr, {{-46, 14}, {0, -30}, {46, 14}, {40, 18}, {0, -20}, {-40, 18}});
    fill(cr, pal::PLASTER);
    fillRect(cr, -16, 30, 32, 40, pal::PLASTER);
    fillRect(cr, -12, 34, 24, 36, red.shade());
    cairo_move_to(cr, -12, 34);
    cairo_line_to(cr, 12, 70);
    cairo_move_to(cr, 12, 34);
    cairo_line_to(cr, -12, 70);
    setColour(cr, pal::PLASTER);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    fillRect(cr, -8, 2, 16, 14, pal::PLASTER);
    fillRect(cr, -5, 5, 10, 8, pal::GLASS);
    // Flowers on the hills either side of the barn.
    const Colour petals[4] = {pal::PINK, pal::YELLOW, pal::WHITE, pal::PURPLE};
    const Pt flowers[6] = {{-72, 50}, {-58, 62}, {-46, 76}, {70, 48}, {57, 60}, {46, 75}};
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5;
            fillEllipse(cr, flowers[i].x + 5 * std::cos(a), flowers[i].y + 5 * std::sin(a), 4, 4,
                        petals[i % 4]);
        }
        fillEllipse(cr, flowers[i].x, flowers[i].y, 3, 3, pal::ORANGE);
    }
    cairo_restore(cr);
    // A wooden ring frames the disc.
    cairo_new_path(cr);
    // Radius 96 with a width of 9 covers 91.5 to 100.5, which hides the clipped edge at 100.
    cairo_arc(cr, 0, 0, 96, 0, 2 * M_PI);
    setColour(cr, col::WOOD_RIM);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 91, 0, 2 * M_PI);
    setColour(cr, col::DARK_RIM);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The scale of r / 100 is still in force here, so the width is divided by it: r = 50 passes 6,
    // which comes out as 3 in the caller's units. r must not be zero.
    c.endObject(3 * 100 / r);
    cairo_restore(cr);
}

}  // namespace artgen::ui
