// Buttons, small pictures and markers of the farm screen.
#include <cmath>

#include "core/Registry.h"
#include "ui/Kit.h"

namespace artgen::ui {
namespace {

struct ButtonLook {
    const char* name;
    int w, h;
    Colour base;
    Picto picto;
    double fill;
};

const ButtonLook BUTTONS[] = {
    {"hud_avatars_back_btn_txt", 68, 68, col::NEUTRAL, Picto::Back, 0.56},
    {"hud_avatars_home_btn_txt", 68, 68, col::YES, Picto::House, 0.58},
    {"hud_build_edit_btn_txt", 120, 80, col::NEUTRAL, Picto::Move, 0.66},
    {"hud_build_back_btn_txt", 120, 64, col::NO, Picto::Back, 0.66},
    {"hud_btn_yes_txt", 85, 70, col::YES, Picto::Tick, 0.62},
    {"hud_btn_no_txt", 85, 70, col::NO, Picto::Cross, 0.6},
    {"hud_accept_btn_txt", 64, 64, col::YES, Picto::Tick, 0.6},
    {"hud_cancel_btn_txt", 64, 64, col::NO, Picto::Cross, 0.56},
    {"hud_flip_btn_txt", 64, 64, col::NEUTRAL, Picto::Flip, 0.66},
    {"hud_btn_name_accept_txt", 80, 60, col::YES, Picto::Tick, 0.62},
};

// The build button's lowest 10 rows sit below the screen's edge, so its face stays above them;
// the return button takes its place and shape.
Box cornerButtonFace(Canvas& c, const Colour& base) {
    return buttonFace(c, {4, 2, 112, 108}, base, 22);
}

void buildButton(Canvas& c) {
    Box face = cornerButtonFace(c, col::WOOD_RIM);
    pictogram(c, Picto::Hammer, face.cx() - 4, face.cy(), 62);
    pictogram(c, Picto::House, face.cx() + 20, face.cy() + 20, 34, col::YES);
}

void returnButton(Canvas& c) {
    Box face = cornerButtonFace(c, col::NEUTRAL);
    pictogram(c, Picto::Back, face.cx(), face.cy() + 1, 58);
}

void hqButton(Canvas& c) {
    Box face = buttonFace(c, {0, 0, 100, 70}, col::WOOD_RIM);
    pictogram(c, Picto::Clipboard, face.cx(), face.cy(), 46);
}

// A white disc with a three-cornered tail.
void bubble(cairo_t* cr, Pt centre, double radius, Pt tailFrom, Pt tip, Pt tailTo) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_move_to(cr, tailFrom.x, tailFrom.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, tailTo.x, tailTo.y);
    cairo_close_path(cr);
    fill(cr, pal::WHITE);
}

// A round bubble whose tail points to the bottom-right corner, where it is anchored.
void markerBubble(Canvas& c, Picto p) {
    cairo_t* cr = c.cr();
    c.beginObject();
    bubble(cr, {30, 30}, 27, {40, 50}, {61, 69}, {52, 34});
    fillEllipse(cr, 30, 33, 22, 20, col::CREAM.top());
    c.endObject(PANEL_LINE);
    pictogram(c, p, 30, 30, 34);
}

// Mirrored with its walker, so it is symmetric.
void characterBubble(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    bubble(cr, {20, 19}, 16, {13, 32}, {20, 45}, {27, 32});
    c.endObject(PANEL_LINE);
    pictogram(c, Picto::Exclaim, 20, 19, 20, col::NO);
}

// Points left with its tip at the middle of the left edge; symmetric about its middle row. 44
// wide, so that bobbing 24 it stays within the props tab's gaps and off the sidebar's cancel
// button.
void arrow(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    polygonPath(cr, {{2.2, 20}, {26, 2.5}, {26, 12}, {41.5, 12}, {41.5, 28}, {26, 28}, {26, 37.5}});
    fill(cr, pal::ORANGE);
    polygonPath(cr, {{7, 19}, {24, 6.5}, {24, 14}, {39, 14}, {39, 19}});
    fill(cr, pal::ORANGE.top().top());
    c.endObject(PICTO_LINE);
}

void lock(Canvas& c) {
    pictogram(c, Picto::Padlock, 48, 58, 88, pal::WHITE);
}

void textInput(Canvas& c) {
    cairo_t* cr = c.cr();
    c.beginObject();
    roundedRectPath(cr, 3, 3, 174, 54, 12);
    fill(cr, col::WOOD_RIM);
    c.endObject(PANEL_LINE);
    well(c, {8, 8, 164, 44}, 9, pal::WHITE);
}

// Masks: only their alpha counts.
void infoboxMask(Canvas& c) {
    roundedRectPath(c.cr(), 0, 12, 256, 8, 4);
    setColour(c.cr(), pal::WHITE);
    cairo_fill(c.cr());
}

void sidebarMask(Canvas& c) {
    roundedRectPath(c.cr(), 0, 0, 199, 16, 8);
    setColour(c.cr(), pal::WHITE);
    cairo_fill(c.cr());
}

void picto(Canvas& c, Picto p) {
    pictogram(c, p, c.width() / 2.0, c.height() / 2.0, c.width() - 4.5);
}

const GroupRegistrar controls("ui", [](JobList& jobs, const Context&) {
    for (const ButtonLook& b : BUTTONS) {
        jobs.picture(b.name, b.w, b.h, [b](Canvas& c) {
            button(c, {0, 0, double(b.w), double(b.h)}, b.base, b.picto, b.fill);
        });
    }
    const std::pair<const char*, Picto> icons[] = {{"hud_coin_txt", Picto::Coin},
                                                   {"hud_rainbow_txt", Picto::Rainbow},
                                                   {"hud_xp_txt", Picto::Star}};
    for (const auto& [name, p] : icons) {
        jobs.picture(name, 32, 32, [p = p](Canvas& c) { picto(c, p); });
    }
    const std::pair<const char*, Picto> markers[] = {
        {"hud_gorw_nitification_txt", Picto::Flower},
        {"hud_xp_yield_notification_txt", Picto::Star},
        {"hud_gold_yield_notification_txt", Picto::Coins}};
    for (const auto& [name, p] : markers) {
        jobs.picture(name, 64, 72, [p = p](Canvas& c) { markerBubble(c, p); });
    }
    jobs.pictures({
        {"hud_build_btn_txt", 120, 120, buildButton},
        {"hud_return_btn", 120, 120, returnButton},
        {"hud_hq_txt", 100, 70, hqButton},
        {"hud_character_notification_txt", 40, 48, characterBubble},
        {"hud_arrow_txt", 44, 40, arrow},
        {"hud_lock_txt", 96, 112, lock},
        {"hud_text_input_back_txt", 180, 60, textInput},
        {"hud_infobox_progress_mask_txt", 256, 32, infoboxMask},
        {"hud_sidebar_progress_mask_txt", 199, 16, sidebarMask},
    });
});

}  // namespace
}  // namespace artgen::ui
