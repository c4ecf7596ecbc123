// Panels of the farm screen: the info box, the build menu's borders and tabs, the sidebars,
// the question box, the dialogue pieces and the level-up badge.
#include <cmath>

#include "core/Registry.h"
#include "ui/Kit.h"
#include "ui/Tabs.h"

namespace artgen::ui {

void drawTab(Canvas& c, const Tab& tab, double ox, double oy, bool selected) {
    cairo_t* cr = c.cr();
    const Colour face = selected ? col::CREAM.top() : col::WOOD_RIM.mix(col::CREAM, 0.35);
    const double o = PANEL_LINE;
    c.beginObject({ox, oy - 22, tab.w, tab.h + 22});
    // A tab hangs from the border: rounded at the bottom, flat where it meets the wood.
    // Its top runs up under the header (or off the overlay's edge), so no line crosses it.
    cairo_new_path(cr);
    double x = ox + o, y = oy - 12, w = tab.w - 2 * o, h = tab.h - o + 12, r = 14;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_close_path(cr);
    fill(cr, selected ? col::WOOD_RIM : col::DARK_RIM);
    roundedRectPath(cr, x + 4, y - 10, w - 8, h - 4 + 10, r - 4);
    fill(cr, face);
    c.endObject(o);
    double size = selected ? 52 : 46;
    if (selected) {
        pictogram(c, tab.picto, ox + tab.w / 2, oy + tab.h / 2 + 2, size, col::YES);
    } else {
        // The unselected tabs' pictograms are quieter: a muted ink, no colour of their own.
        cairo_push_group(cr);
        pictogram(c, tab.picto, ox + tab.w / 2, oy + tab.h / 2 + 2, size, col::DARK_RIM);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55);
    }
}

namespace {

// The info box: its top 10 rows and left edge lie beyond the screen's corner.
void infobox(Canvas& c) {
    cairo_t* cr = c.cr();
    panel(c, {-30, -30, 425, 184}, 24, 9);
    // A carved farm plate fills the top, above the labels: a sign board on two pegs with a
    // sprouting seedling at each end.
    c.beginObject({110, 8, 280, 60});
    roundedRectPath(cr, 124, 18, 252, 40, 10);
    fill(cr, col::WOOD_RIM);
    roundedRectPath(cr, 130, 23, 240, 30, 7);
    fill(cr, col::DARK_RIM.mix(col::WOOD_RIM, 0.55));
    for (double y : {31.0, 40.0, 47.0}) {
        fillRect(cr, 138, y, 224, 1.2, col::DARK_RIM.withAlpha(0.4));
    }
    for (double x : {140.0, 360.0}) {
        fillEllipse(cr, x, 38, 3.5, 3.5, col::DARK_RIM);
        fillEllipse(cr, x - 1, 37, 1.4, 1.4, col::CREAM);
    }
    c.endObject(PICTO_LINE);
    for (int side = 0; side < 2; ++side) {
        double x = side ? 345 : 155, dir = side ? -1 : 1;
        c.beginObject({x - 30, 10, 60, 50});
        fillEllipse(cr, x, 46, 10, 4, col::DARK_RIM);
        edgeLine(cr, {x, 46}, {x, 30}, pal::FOLIAGE, 3);
        fillEllipse(cr, x - 7 * dir, 30, 8, 4.5, pal::FOLIAGE_LIGHT);
        fillEllipse(cr, x + 7 * dir, 26, 8, 4.5, pal::FOLIAGE);
        c.endObject(1.5);
    }
    // Rows of a field between the seedlings, the farm the box speaks for.
    for (int k = 0; k < 3; ++k) {
        double y = 30 + k * 7;
        cairo_new_path(cr);
        cairo_move_to(cr, 180, y + 4);
        cairo_curve_to(cr, 220, y - 2, 280, y - 2, 320, y + 4);
        setColour(cr, k == 1 ? col::YES : col::YES.shade());
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    fillEllipse(cr, 250, 27, 6, 6, col::STAR);
    // The avatar's frame is a picture of its own (hud_avatar_back); the labels' area stays plain.
    const Picto column[3] = {Picto::Coin, Picto::Rainbow, Picto::Worker};
    for (int i = 0; i < 3; ++i) {
        pictogram(c, column[i], 220, 70.5 + 23 * i, 20);  // level with the labels' rows
    }
    // A groove for the progress bar at (121, 130).
    roundedRectPath(cr, 118, 128, 262, 12, 6);
    fill(cr, col::DARK_RIM.withAlpha(0.35));
}

void avatarBack(Canvas& c) {
    cairo_t* cr = c.cr();
    outlineBox(cr, {2, 2, 100, 100}, 16, PICTO_LINE);
    roundedRectPath(cr, 2, 2, 100, 100, 16);
    fill(cr, col::WOOD_RIM);
    well(c, {5, 5, 94, 94}, 13, Colour::hex(0xBFE3F2));
}

void questionBox(Canvas& c) {
    panel(c, {3, 3, 474, 294}, 26, 10);
    // A leaf sprig at each top corner keeps the box friendly without crowding the message.
    cairo_t* cr = c.cr();
    for (int side = 0; side < 2; ++side) {
        double x = side ? 448 : 32;
        double dir = side ? -1 : 1;
        cairo_save(cr);
        cairo_rectangle(cr, x - 40, 0, 80, 40);
        cairo_clip(cr);
        c.beginObject();
        fillEllipse(cr, x + dir * 6, 22, 11, 6, pal::FOLIAGE_LIGHT);
        fillEllipse(cr, x + dir * 20, 16, 9, 5, pal::FOLIAGE);
        fillEllipse(cr, x, 14, 6, 6, pal::PINK);
        fillEllipse(cr, x, 14, 2.5, 2.5, pal::YELLOW);
        c.endObject(PICTO_LINE);
        cairo_restore(cr);
    }
}

void dialogBar(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    roundedRectPath(cr, -20, 6, 1000, 260, 30);
    fill(cr, col::WOOD_RIM);
    roundedRectPath(cr, -20, 16, 1000, 260, 24);
    fill(cr, col::DARK_RIM);
    roundedRectPath(cr, -20, 18, 1000, 260, 22);
    fill(cr, col::CREAM.top());
    c.endObject(PANEL_LINE);
    // Faint ruled lines, like a page.
    for (double y = 56; y < 200; y += 30) {
        cairo_rectangle(cr, 40, y, 880, 1.2);
    }
    fill(cr, col::WOOD_RIM.withAlpha(0.18));
}

// A wooden rail in front of the speakers; only its top 30 rows show.
void dialogBarBorder(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    fillRect(cr, -10, 6, 980, 70, pal::WOOD);
    fillRect(cr, -10, 6, 980, 6, pal::WOOD.top());
    fillRect(cr, -10, 24, 980, 3, pal::WOOD.shade());
    for (double x = 20; x < 960; x += 80) {
        fillEllipse(cr, x, 16, 2.5, 2.5, pal::WOOD.shade());
    }
    c.endObject(PANEL_LINE);
}

// Behind conversations and the band screens: soft sky and meadow, the detail in the top 540.
void dialogFullscreen(Canvas& c) {
    cairo_t* cr = c.cr();
    sky(cr, {0, 0, 960, 720}, 420, {0.72, 0.87, 0.95}, {0.93, 0.96, 0.92});
    const Colour hills[3] = {Colour::hex(0xCFE6B8), Colour::hex(0xBADB9C), Colour::hex(0xA8D089)};
    for (int i = 0; i < 3; ++i) {
        double base = 330 + i * 60;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 720);
        for (int x = 0; x <= 960; x += 20) {
            cairo_line_to(cr, x, base - 26 * std::sin(x / (150.0 + 40 * i) + i * 1.7));
        }
        cairo_line_to(cr, 960, 720);
        cairo_close_path(cr);
        fill(cr, hills[i]);
    }
    fillRect(cr, 0, 0, 960, 720, col::CREAM.withAlpha(0.25));
}

// The sidebar: a vine-wrapped wooden edge on the left, a plain column for its content.
void sidebarBack(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    roundedRectPath(cr, 3, -30, 340, 780, 26);
    fill(cr, col::WOOD_RIM);
    fillRect(cr, 3, -30, 8, 780, col::WOOD_RIM.top());
    fillRect(cr, 36, -30, 8, 780, col::WOOD_RIM.shade());
    roundedRectPath(cr, 44, -30, 340, 780, 18);
    fill(cr, col::DARK_RIM);
    roundedRectPath(cr, 46, -30, 340, 780, 16);
    fill(cr, col::CREAM);
    c.endObject(PANEL_LINE);
    // A vine climbing the rim, with leaves turned alternately out and in.
    const double vineX = 23;
    cairo_new_path(cr);
    cairo_move_to(cr, vineX, 720);
    for (int y = 720; y >= 0; y -= 10) {
        cairo_line_to(cr, vineX + 6 * std::sin(y / 40.0), y);
    }
    setColour(cr, pal::FOLIAGE_DARK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 18; ++i) {
        double y = 20 + i * 40;
        double x = vineX + 6 * std::sin(y / 40.0);
        double dir = (i % 2) ? 1 : -1;
        cairo_save(cr);
        cairo_rectangle(cr, x - 24, y - 16, 48, 44);
        cairo_clip(cr);
        c.beginObject();
        cairo_save(cr);
        cairo_translate(cr, x + dir * 8, y);
        cairo_rotate(cr, dir * 0.5);
        fillEllipse(cr, 0, 0, 9, 4.5, (i % 3) ? pal::FOLIAGE_LIGHT : pal::FOLIAGE);
        cairo_restore(cr);
        if (i % 4 == 1) {
            fillEllipse(cr, x + 6, y + 18, 5, 5, pal::PINK);
            fillEllipse(cr, x + 6, y + 18, 2, 2, pal::YELLOW);
        }
        c.endObject(1.5);
        cairo_restore(cr);
    }
}

void cropName(Canvas& c) {
    plaque(c, {2, 2, 226, 30}, 6);
}

void cropInfo(Canvas& c) {
    plaque(c, {2, 2, 92, 127}, 14);
    const Picto rows[3] = {Picto::Coin, Picto::Star, Picto::Coins};
    const double centres[3] = {22, 65, 110};
    for (int i = 0; i < 3; ++i) {
        pictogram(c, rows[i], 21, centres[i], 26);
    }
}

// The digit sits in the lower middle, so the rainbow keeps to the upper half.
void sidebarRainbowButton(Canvas& c) {
    Box face = buttonFace(c, {0, 0, 66, 60}, col::NEUTRAL);
    pictogram(c, Picto::Rainbow, face.cx(), face.y + 12, 24);
    // A light badge where the count is written (centred 47 down), so a dark digit reads on it.
    cairo_t* cr = c.cr();
    c.beginObject({face.cx() - 20, 26, 40, 34});
    roundedRectPath(cr, face.cx() - 15, 32, 30, 24, 11);
    fill(cr, col::CREAM.top());
    roundedRectPath(cr, face.cx() - 13, 33, 26, 5, 2.5);
    fill(cr, col::CREAM.shade().withAlpha(0.4));
    c.endObject(1.5, col::NEUTRAL.shade());
}

// Strips: one wooden rail whose pattern repeats every 25 units, so it reads the same at x 0
// and at x -50; its top edge faces the content.
void borderBottom(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 90);
    cairo_line_to(cr, -10, 14);
    for (double x = -25; x <= 1075; x += 25) {
        cairo_save(cr);
        cairo_translate(cr, x + 12.5, 14);
        cairo_scale(cr, 12.5, 9);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
    }
    cairo_line_to(cr, 1070, 90);
    cairo_close_path(cr);
    fill(cr, col::WOOD_RIM.top());
    fillRect(cr, -10, 14, 1080, 4, col::DARK_RIM);
    fillRect(cr, -10, 18, 1080, 72, pal::WOOD);
    for (double x = 0; x <= 1060; x += 25) {
        fillEllipse(cr, x + 12.5, 10, 2.5, 2.5, col::WOOD_RIM.shade());
        fillRect(cr, x, 18, 1.5, 72, pal::WOOD.shade());
        fillEllipse(cr, x + 12.5, 30, 2, 2, pal::WOOD.shade());
    }
    fillRect(cr, -10, 48, 1080, 3, pal::WOOD.shade());
    c.endObject(PANEL_LINE);
}

// The build menu's top: a wooden header, and under it cream that runs into the menu's fill,
// carrying the three unselected tabs.
void borderTop(Canvas& c) {
    cairo_t* cr = c.cr();
    fillRect(cr, 0, 0, 1060, 200, col::CREAM);
    for (const Tab& t : TABS) {
        drawTab(c, t, t.x, t.y, false);
    }
    c.beginObject();
    fillRect(cr, -10, -10, 1080, 97, col::WOOD_RIM);
    fillRect(cr, -10, 70, 1080, 17, col::DARK_RIM);
    fillRect(cr, -10, 0, 1080, 8, col::WOOD_RIM.top());
    for (double x = 0; x < 1060; x += 50) {
        fillRect(cr, x, 8, 1.5, 62, col::WOOD_RIM.shade());
        fillEllipse(cr, x + 25, 20, 2.5, 2.5, col::WOOD_RIM.shade());
        fillEllipse(cr, x + 25, 58, 2.5, 2.5, col::WOOD_RIM.shade());
    }
    c.endObject(PANEL_LINE);
}

void medal(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 320, cy = 140;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 170);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.75, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.75, 0);
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 200 * std::cos(a - 0.1), cy + 200 * std::sin(a - 0.1));
        cairo_line_to(cr, cx + 200 * std::cos(a + 0.1), cy + 200 * std::sin(a + 0.1));
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Confetti in the rainbow's colours around the medal.
    for (int i = 0; i < 22; ++i) {
        double a = i * 2.4, d = 120 + (i * 37) % 70;
        double x = cx + d * std::cos(a) * 1.3, y = cy + d * std::sin(a) * 0.8;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        fillRect(cr, -5, -2.5, 10, 5, col::RAINBOW[i % 6]);
        cairo_restore(cr);
    }
    // Ribbon tails behind the medal.
    c.beginObject({cx - 100, cy - 100, 200, 240});
    polygonPath(cr, {{cx - 60, cy + 40},
                     {cx - 20, cy + 60},
                     {cx - 50, cy + 125},
                     {cx - 62, cy + 100},
                     {cx - 88, cy + 108}});
    fill(cr, col::NO);
    polygonPath(cr, {{cx + 60, cy + 40},
                     {cx + 20, cy + 60},
                     {cx + 50, cy + 125},
                     {cx + 62, cy + 100},
                     {cx + 88, cy + 108}});
    fill(cr, col::NO.shade());
    c.endObject(PANEL_LINE);
    c.beginObject();
    fillEllipse(cr, cx, cy, 84, 84, pal::GOLD.shade());
    fillEllipse(cr, cx - 3, cy - 3, 78, 78, pal::GOLD);
    fillEllipse(cr, cx - 3, cy - 3, 62, 62, pal::GOLD.shade().mix(pal::GOLD, 0.5));
    fillEllipse(cr, cx - 5, cy - 5, 58, 58, Colour::hex(0xFBE08A));
    c.endObject(PANEL_LINE);
    pictogram(c, Picto::Star, cx - 4, cy - 6, 88);
}

// Rays and a star medal in rows 0-260; plaques behind the labels' rows 280-310, 370-400 and
// 470-505.
void levelUp(Canvas& c) {
    medal(c);
    const Box plaques[3] = {{150, 272, 340, 46}, {150, 362, 340, 46}, {140, 462, 360, 52}};
    for (const Box& b : plaques) {
        plaque(c, b, 18);
    }
}

const GroupRegistrar panels("ui", [](JobList& jobs, const Context&) {
    jobs.pictures({
        {"hud_infobox_txt", 400, 160, infobox},
        {"hud_avatar_back", 104, 104, avatarBack},
        {"hud_question_box_txt", 480, 300, questionBox},
        {"hud_dialog_bar_txt", 960, 240, dialogBar},
        {"hud_dialog_bar_border_txt", 960, 60, dialogBarBorder},
        {"hud_dialog_fullscreen_txt", 960, 720, dialogFullscreen},
        {"hud_sidebar_back_txt", 310, 720, sidebarBack},
        {"hud_sidebar_crop_name_txt", 230, 34, cropName},
        {"hud_sidebar_crop_info_txt", 96, 131, cropInfo},
        {"hud_sidebar_rainbow_btn_txt", 66, 60, sidebarRainbowButton},
        {"hud_build_border_top_txt", 1060, 200, borderTop},
        {"hud_build_border_bottom_txt", 1060, 80, borderBottom},
        {"hud_level_up_nitification_txt", 640, 540, levelUp},
    });
    const char* overlays[3] = {"hud_build_tab_overlay1_txt", "hud_build_tab_overlay2_txt",
                               "hud_build_tab_overlay3_txt"};
    for (int i = 0; i < 3; ++i) {
        const Tab tab = TABS[i];
        jobs.picture(overlays[i], int(tab.w), int(tab.h),
                     [tab](Canvas& c) { drawTab(c, tab, 0, 0, true); });
    }
});

}  // namespace
}  // namespace artgen::ui
