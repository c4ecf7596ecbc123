// The main menu's pictures: the farm landscape, its rails, the sun-burst behind the play
// button, clouds, the buttons, the logo and the three characters.
#include <cmath>

#include "core/Registry.h"
#include "core/Seeded.h"
#include "ui/Emblem.h"
#include "ui/Figures.h"
#include "ui/Kit.h"
#include "ui/Lettering.h"

namespace artgen::ui {
namespace {

constexpr double HORIZON = 430;

void hill(cairo_t* cr, double base, double amplitude, double period, double phase,
          const Colour& colour) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 720);
    for (int x = 0; x <= 1560; x += 10) {
        cairo_line_to(cr, x, base - amplitude * std::sin(x / period + phase));
    }
    cairo_line_to(cr, 1560, 720);
    cairo_close_path(cr);
    fill(cr, colour);
}

void tree(Canvas& c, double x, double y, double s) {
    cairo_t* cr = c.cr();
    c.beginObject({x - 36 * s, y - 90 * s, 72 * s, 92 * s});
    fillRect(cr, x - 5 * s, y - 30 * s, 10 * s, 30 * s, pal::TRUNK);
    bandedBlob(cr, x, y - 52 * s, 30 * s, 34 * s, pal::FOLIAGE);
    c.endObject(2 * s);
}

// The farm seen from its gate: sky, far hills, fields in rows, a barn, trees and a path.
void background(Canvas& c) {
    cairo_t* cr = c.cr();
    sky(cr, {0, 0, 1560, 720}, HORIZON, {0.45, 0.74, 0.93}, {0.86, 0.94, 0.98});
    hill(cr, HORIZON - 40, 34, 180, 0.5, Colour::hex(0xA9D38A));
    hill(cr, HORIZON - 10, 26, 130, 2.1, pal::GRASS_LIGHT);
    hill(cr, HORIZON + 30, 18, 220, 4.0, pal::GRASS);
    // Fields: strips of crops running toward the hills.
    const Colour rows[4] = {pal::SOIL, pal::FOLIAGE_LIGHT, pal::STRAW, pal::GRASS_DARK};
    for (int f = 0; f < 4; ++f) {
        double x0 = 80 + f * 360, y0 = HORIZON + 70, w = 300, h = 90;
        polygonPath(cr, {{x0 + 30, y0}, {x0 + w - 30, y0}, {x0 + w, y0 + h}, {x0, y0 + h}});
        fill(cr, rows[f].shade());
        for (int k = 0; k < 6; ++k) {
            double t = (k + 0.5) / 6;
            cairo_move_to(cr, x0 + 30 + (w - 60) * t, y0 + 4);
            cairo_line_to(cr, x0 + w * t, y0 + h - 4);
        }
        setColour(cr, rows[f]);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
    }
    // The near meadow and a path leading in.
    hill(cr, 620, 10, 260, 1.0, pal::GRASS);
    polygonPath(cr, {{716, 720}, {844, 720}, {788, 500}, {772, 500}});
    fill(cr, pal::SAND);
    // A barn and a silo on the far left field's edge, trees along the hills.
    c.beginObject({236, 366, 162, 108});
    polygonPath(cr, {{250, 470}, {250, 410}, {300, 376}, {350, 410}, {350, 470}});
    fill(cr, pal::TERRACOTTA);
    polygonPath(cr, {{240, 414}, {300, 370}, {360, 414}, {352, 418}, {300, 382}, {248, 418}});
    fill(cr, pal::PLASTER);
    fillRect(cr, 284, 432, 32, 38, pal::TERRACOTTA.shade());
    roundedRectPath(cr, 360, 384, 34, 86, 16);
    fill(cr, pal::METAL);
    c.endObject(2);
    Rng rng(7);
    for (int i = 0; i < 14; ++i) {
        double x = 40 + i * 112 + rng.range(-20, 20);
        if (x > 230 && x < 410) {
            continue;
        }
        tree(c, x, HORIZON + 10 + rng.range(-20, 20), rng.range(0.7, 1.0));
    }
    // A paddock fence between the fields and the meadow, open where the path passes.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? 800 : 0, x1 = side ? 1560 : 760, y = 590;
        c.beginObject({x0, y - 34, x1 - x0, 40});
        for (double x = x0 + 18; x < x1 - 6; x += 48) {
            cairo_rectangle(cr, x - 3, y - 30, 6, 34);
        }
        cairo_rectangle(cr, x0, y - 24, x1 - x0, 5);
        cairo_rectangle(cr, x0, y - 11, x1 - x0, 5);
        fill(cr, pal::NATURAL_WOOD);
        c.endObject(1.5);
    }
    // Bushes along the fence.
    for (int i = 0; i < 9; ++i) {
        double x = 60 + i * 180 + rng.range(-30, 30);
        if (x > 700 && x < 860) {
            continue;
        }
        c.beginObject({x - 40, 560, 80, 50});
        bandedBlob(cr, x - 14, 592, 20, 15, pal::FOLIAGE_LIGHT);
        bandedBlob(cr, x + 12, 590, 24, 18, pal::FOLIAGE);
        c.endObject(2);
    }
    // Flowers in the meadow.
    const Colour petals[4] = {pal::PINK, pal::YELLOW, pal::WHITE, pal::PURPLE};
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, 1560), y = rng.range(610, 700);
        fillEllipse(cr, x, y, 4, 3, petals[i % 4]);
    }
}

// A wooden rail with a flowering vine along its inner (top) edge; drawn flipped along the top
// of the menu, so the vine grows both ways and reads right either way up.
void border(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    fillRect(cr, -10, 26, 1580, 60, pal::WOOD);
    fillRect(cr, -10, 26, 1580, 7, pal::WOOD.top());
    for (double x = 0; x < 1560; x += 60) {
        fillRect(cr, x, 33, 1.5, 40, pal::WOOD.shade());
        fillEllipse(cr, x + 30, 48, 3, 3, pal::WOOD.shade());
    }
    c.endObject(PANEL_LINE);
    c.beginObject();
    cairo_new_path(cr);
    for (double x = -10; x <= 1570; x += 5) {
        double y = 27 + 4 * std::sin(x / 40);
        x < -9 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    setColour(cr, pal::FOLIAGE_DARK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x = 10; x < 1560; x += 31) {
        int k = int(x / 31);
        double y = 27 + 4 * std::sin(x / 40);
        double side = k % 2 ? 1 : -1;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * 0.5);
        fillEllipse(cr, 7, side * 6, 9, 4.5, k % 3 ? pal::FOLIAGE_LIGHT : pal::FOLIAGE);
        cairo_restore(cr);
        if (k % 4 == 1) {
            fillEllipse(cr, x + 15, y, 5, 5, k % 8 == 1 ? pal::PINK : pal::WHITE);
            fillEllipse(cr, x + 15, y, 2, 2, pal::YELLOW);
        }
    }
    c.endObject(1.5);
}

// One of twelve rays turned about (0, 120): a 15° wedge, soft at its sides and fading with
// distance, faint by the time it reaches the figures so no hard wedge of light crosses a face.
void ray(Canvas& c) {
    cairo_t* cr = c.cr();
    for (int k = 0; k < 5; ++k) {
        double half = 900 * std::tan((7.5 - k * 1.4) * M_PI / 180);
        polygonPath(cr, {{0, 120}, {900, 120 - half}, {900, 120 + half}});
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 900, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 0.9, 0.07);
        cairo_pattern_add_color_stop_rgba(fade, 0.35, 1, 0.97, 0.75, 0.04);
        cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.95, 0.6, 0.0);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
}

void glow(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 0, 256, 256, 256);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 0.93, 0.6, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
    cairo_rectangle(cr, 0, 0, 512, 512);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Soft clouds: a few puffs, a shaded underside and a feathered rim.
void cloud(Canvas& c, unsigned seed) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Rng rng(seed);
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    for (int i = 0; i < 5; ++i) {
        double t = (i + 0.5) / 5;
        double r = h * (0.22 + 0.14 * std::sin(t * M_PI)) * rng.range(0.9, 1.1);
        puffs.push_back({w * (0.14 + 0.72 * t), h * 0.62 - r * 0.55, r});
    }
    auto shape = [&](double grow, double dy) {
        roundedRectPath(cr, w * 0.1 - grow, h * 0.45 + dy - grow, w * 0.8 + 2 * grow,
                        h * 0.3 + 2 * grow, h * 0.15 + grow);
        for (const Puff& p : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y + dy, p.r + grow, 0, 2 * M_PI);
        }
    };
    for (int k = 4; k >= 1; --k) {
        shape(k * 2.0, 0);
        fill(cr, pal::WHITE.withAlpha(0.12));
    }
    shape(0, 0);
    fill(cr, Colour::hex(0xDCE9F2, 0.95));
    cairo_save(cr);
    shape(0, 0);
    cairo_clip(cr);
    shape(-h * 0.04, -h * 0.07);
    fill(cr, pal::WHITE.withAlpha(0.97));
    cairo_restore(cr);
}

void playButton(Canvas& c) {
    Box face = buttonFace(c, {4, 4, 232, 112}, col::YES, 52);
    pictogram(c, Picto::Play, face.cx() + 4, face.cy(), 62);
}

void settingButton(Canvas& c) {
    Box face = buttonFace(c, {6, 6, 108, 108}, col::WOOD_RIM, 52);
    pictogram(c, Picto::Gear, face.cx(), face.cy(), 62);
}

// The emblem with the game's name on a wooden banner across it.
void logo(Canvas& c) {
    cairo_t* cr = c.cr();
    drawEmblem(c, 300, 118, 112);
    c.beginObject({10, 176, 580, 112});
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 196);
    cairo_curve_to(cr, 200, 176, 400, 176, 540, 196);
    cairo_line_to(cr, 530, 286);
    cairo_curve_to(cr, 400, 268, 200, 268, 70, 286);
    cairo_close_path(cr);
    fill(cr, col::WOOD_RIM);
    polygonPath(cr, {{60, 200}, {14, 214}, {34, 244}, {14, 276}, {70, 282}});
    polygonPath(cr, {{540, 200}, {586, 214}, {566, 244}, {586, 276}, {530, 282}});
    fill(cr, col::DARK_RIM);
    c.endObject(PANEL_LINE);
    drawLettering(c, {U"گلزار", 84, col::CREAM.top(), 5, pal::OUTLINE}, 300, 256, Align::Centre);
}

const GroupRegistrar menu("ui", [](JobList& jobs, const Context&) {
    const struct {
        const char* name;
        int w, h;
        void (*draw)(Canvas&);
    } pictures[] = {
        {"background_txt", 1560, 720, background},
        {"border_txt", 1560, 70, border},
        {"ray_txt", 900, 240, ray},
        {"glow_txt", 512, 512, glow},
        {"btn_play_txt", 240, 120, playButton},
        {"btn_setting_txt", 120, 120, settingButton},
        {"logo_txt", 600, 300, logo},
    };
    for (const auto& p : pictures) {
        // The landscape's soft parts need no fine sampling; keep the big canvases cheap.
        jobs.picture(p.name, p.w, p.h, p.draw, p.w * p.h > 400000 ? 2 : 4);
    }
    const struct {
        const char* name;
        int w, h;
        unsigned seed;
    } clouds[] = {
        {"cloud_1_txt", 300, 150, 11}, {"cloud_2_txt", 240, 120, 12}, {"cloud_3_txt", 180, 90, 13}};
    for (const auto& k : clouds) {
        jobs.picture(k.name, k.w, k.h, [seed = k.seed](Canvas& c) { cloud(c, seed); });
    }
    const struct {
        const char* name;
        int w, h;
        Figure who;
        Framing framing;
    } figures[] = {{"sohrab_txt", 260, 420, Figure::Sohrab, Framing::Full},
                   // In the middle he stays below the settings panel: head and shoulders over
                   // the rail.
                   {"gholam_txt", 240, 220, Figure::Gholam, Framing::Bust},
                   {"bahador_txt", 260, 420, Figure::Bahador, Framing::Full}};
    for (const auto& f : figures) {
        jobs.picture(f.name, f.w, f.h, [who = f.who, framing = f.framing](Canvas& c) {
            drawFigure(c, who, framing);
        });
    }
});

}  // namespace
}  // namespace artgen::ui
