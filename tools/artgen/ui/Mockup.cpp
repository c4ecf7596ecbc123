// Review mock-ups: the farm screen and the main menu at 960 × 640, every interface picture at
// the place the screens put it, with the label boxes outlined, so fit is judged at a glance.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ContactSheet.h"
#include "core/ReviewPicture.h"
#include "ui/Kit.h"

namespace artgen::ui {
namespace {

constexpr double MAX_Y = 640;

class Board {
  public:
    Board(std::string inDir, int w, int h)
        : in_(std::move(inDir)), picture_(w, h), cr_(picture_.cr()) {}

    cairo_t* cr() const { return cr_; }

    Surface load(const std::string& name) const { return readPng(in_ + "/" + name + ".png"); }
    double height(const std::string& name) const {
        return cairo_image_surface_get_height(load(name).get());
    }
    double width(const std::string& name) const {
        return cairo_image_surface_get_width(load(name).get());
    }
    void put(const std::string& name, double x, double y, double alpha = 1) const {
        Surface s = load(name);
        cairo_set_source_surface(cr_, s.get(), x, y);
        cairo_paint_with_alpha(cr_, alpha);
    }
    // A label's box, outlined, with a sample of what it shows.
    void label(double x, double y, double w, double h, const char* sample) const {
        cairo_rectangle(cr_, x + 0.5, y + 0.5, w - 1, h - 1);
        cairo_set_source_rgba(cr_, 0.85, 0.1, 0.6, 0.8);
        cairo_set_line_width(cr_, 1);
        cairo_stroke(cr_);
        cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr_, std::min(20.0, h * 0.8));
        cairo_set_source_rgb(cr_, 0.23, 0.17, 0.13);
        cairo_move_to(cr_, x + 3, y + std::min(20.0, h * 0.8));
        cairo_show_text(cr_, sample);
    }
    // A progress bar as the game draws it, rounded by its mask.
    void bar(double x, double y, double w, double h, double inset, double part,
             const std::string& mask, double maskY) const {
        cairo_push_group(cr_);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_fill(cr_);
        cairo_rectangle(cr_, x + inset, y + inset, w - 2 * inset, h - 2 * inset);
        setColour(cr_, col::PROGRESS_BACK);
        cairo_fill(cr_);
        cairo_rectangle(cr_, x + inset, y + inset, (w - 2 * inset) * part, h - 2 * inset);
        setColour(cr_, col::PROGRESS_FILL);
        cairo_fill(cr_);
        cairo_pop_group_to_source(cr_);
        Surface m = load(mask);
        cairo_mask_surface(cr_, m.get(), x, y + maskY);
    }
    void write(const std::string& path) const { picture_.write(path); }

  private:
    std::string in_;
    ReviewPicture picture_;
    cairo_t* cr_;
};

void farmScreen(const std::string& inDir, const std::string& outDir) {
    Board b(inDir, 960, int(MAX_Y));
    cairo_t* cr = b.cr();
    setColour(cr, pal::GRASS);
    cairo_paint(cr);
    // Info box, avatar, labels, bar and HQ button.
    b.put("hud_infobox_txt", 0, -10);
    b.put("hud_avatar_back", 10, 18);
    b.put("hud_avatar_txt", 12, 20);
    const char* left[3] = {"Name", "Level 12", "64%"};
    const char* right[3] = {":1250", ":8", ":3"};
    for (int i = 0; i < 3; ++i) {
        b.label(121, 59 + 23 * i, 84, 23, left[i]);
        b.label(235, 59 + 23 * i, 90, 23, right[i]);
    }
    b.bar(121, 130, 256, 8, 1, 0.64, "hud_infobox_progress_mask_txt", -12);
    b.put("hud_hq_txt", 10, 125);
    // The info sidebar in crop mode.
    const double sx = 960 - b.width("hud_sidebar_back_txt");
    b.put("hud_sidebar_back_txt", sx, 0);
    b.label(sx + 87, 15, 200, 200, "picture box");
    b.label(sx + 87, 220, 200, 35, "Crop name");
    b.label(sx + 87, 282, 200, 30, "01:20:00");
    b.bar(sx + 87, 312, 199, 16, 2, 0.4, "hud_sidebar_progress_mask_txt", 0);
    b.put("hud_cancel_btn_txt", sx + 87, 335);
    b.put("hud_sidebar_rainbow_btn_txt", sx + 221, 335);
    b.label(sx + 221, 352, 66, 60, "  3");
    // Build button and its arrow, tip 20 short of the button.
    double buildY = MAX_Y - b.height("hud_build_btn_txt") + 10;
    b.put("hud_build_btn_txt", 840, buildY);
    cairo_save(cr);
    cairo_translate(cr, 820, buildY + 20);
    cairo_scale(cr, -1, 1);
    b.put("hud_arrow_txt", 0, 0);
    cairo_restore(cr);
    // The question box, centred, with its buttons.
    const double qy = std::floor((MAX_Y - 300) / 2);
    b.put("hud_question_box_txt", 240, qy);
    b.label(280, qy + 70, 400, 60, "Message");
    b.put("hud_btn_no_txt", 290, qy + 300 - 70 - 70);
    b.put("hud_btn_yes_txt", 585, qy + 300 - 70 - 70);
    // A build-tools row under a preview.
    for (int i = 0; i < 3; ++i) {
        const char* names[3] = {"hud_accept_btn_txt", "hud_flip_btn_txt", "hud_cancel_btn_txt"};
        b.put(names[i], 230 + 68 * i, 520);
    }
    b.write(outDir + "/ui_mockup_farm.png");
}

// The build menu: borders at x -50, the first tab selected, one item with its price line.
void buildMenu(const std::string& inDir, const std::string& outDir) {
    Board b(inDir, 960, int(MAX_Y));
    cairo_t* cr = b.cr();
    setColour(cr, col::CREAM);
    cairo_paint(cr);
    b.put("hud_build_border_top_txt", -50, 0);
    b.put("hud_build_tab_overlay1_txt", 404, 87);
    b.put("hud_build_back_btn_txt", 810, 20);
    const double top = b.height("hud_build_border_top_txt") - 5;
    const double y0 = MAX_Y - 165;
    const double box = std::min(256.0, 256 * (y0 - top) / 256);
    b.label(480 - box / 2, top, box, box, "item");
    b.label(480 - box / 2 - 300, top + 40, box * 0.8, box * 0.8, "locked");
    b.put("hud_lock_txt", 480 - box / 2 - 300 + box * 0.4 - 48, top + 40 + box * 0.4 - 56, 0.9);
    cairo_save(cr);
    cairo_translate(cr, 415, top + box / 2 - 20);
    cairo_scale(cr, -1, 1);
    b.put("hud_arrow_txt", 0, 0);
    cairo_restore(cr);
    b.put("hud_arrow_txt", 545, top + box / 2 - 20);
    b.put("hud_build_edit_btn_txt", 15, y0);
    b.label(510, y0, 300, 30, "Item name");
    b.label(150, y0 + 15, 50, 30, "120");
    b.put("hud_coin_txt", 200, y0 + 30 - 16);
    b.label(330, y0 - 10, 120, 25, "2/5");
    b.put("hud_build_border_bottom_txt", -50, MAX_Y + 45 - 80);
    b.write(outDir + "/ui_mockup_build.png");
}

// The avatar menu: the pattern tiled, the frame scaled to fit, its buttons on the empty cells.
void avatarMenu(const std::string& inDir, const std::string& outDir) {
    Board b(inDir, 960, int(MAX_Y));
    cairo_t* cr = b.cr();
    for (int y = 0; y < MAX_Y; y += 32) {
        for (int x = 0; x < 960; x += 32) {
            b.put("hud_avatars_pattern_txt", x, y);
        }
    }
    const double fw = b.width("hud_avatars_frame_txt"), fh = b.height("hud_avatars_frame_txt");
    const double s = std::min(960 / fw, MAX_Y / fh);
    cairo_translate(cr, (960 - fw * s) / 2, (MAX_Y - fh * s) / 2);
    cairo_scale(cr, s, s);
    b.put("hud_avatars_frame_txt", 0, 0);
    b.put("hud_avatars_back_btn_txt", 88, 65);
    b.put("hud_avatars_home_btn_txt", 88 + 85 * 8, 65);
    b.write(outDir + "/ui_mockup_avatars.png");
}

// A conversation: backdrop, portraits' places, the bar with its text and the front rail.
void dialogue(const std::string& inDir, const std::string& outDir) {
    Board b(inDir, 960, int(MAX_Y));
    b.put("hud_dialog_fullscreen_txt", 0, 0);
    const double barY = MAX_Y + 30 - b.height("hud_dialog_bar_txt");
    b.put("hud_dialog_bar_txt", 0, barY);
    b.label(80, barY, 800, 240 - 30, "Four lines of size-22 text");
    // The speakers, centred on the bar 20 lower, 30 from the edges; the left one mirrored to
    // face the right. Their pictures are the world group's.
    const double speakerY = barY + 120 + 20 - 180;
    cairo_t* cr = b.cr();
    cairo_save(cr);
    cairo_translate(cr, 30 + 200, 0);
    cairo_scale(cr, -1, 1);
    b.put("../world/char_sohrab_speech_txt", 0, speakerY);
    cairo_restore(cr);
    b.put("../world/char_gholam_speech_txt", 730, speakerY);
    b.put("hud_dialog_bar_border_txt", 0, MAX_Y + 30 - b.height("hud_dialog_bar_border_txt"));
    b.write(outDir + "/ui_mockup_dialogue.png");
}

// The menu scaled to the 640-high screen about its background's middle, the settings panel
// shown in place of the logo.
void menuScreen(const std::string& inDir, const std::string& outDir) {
    Board b(inDir, 960, int(MAX_Y));
    cairo_t* cr = b.cr();
    const double bw = b.width("background_txt"), bh = b.height("background_txt");
    const double s = MAX_Y / bh;
    cairo_translate(cr, 480 - bw / 2 * s, 0);
    cairo_scale(cr, s, s);
    const double mid = bw / 2;
    b.put("background_txt", 0, 0);
    b.put("cloud_1_txt", mid - 420, 60);
    b.put("cloud_2_txt", mid + 260, 130);
    b.put("cloud_3_txt", mid - 40, 250);
    b.put("sohrab_txt", mid - 480, bh - b.height("sohrab_txt"));
    b.put("gholam_txt", mid - 120, bh - b.height("gholam_txt"));
    b.put("bahador_txt", mid + 220, bh - b.height("bahador_txt"));
    // The sun-burst behind the play button, high on the right like the sun.
    const double px = mid + 360, py = 210;
    Surface ray = b.load("ray_txt");
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, i * M_PI / 6);
        cairo_set_source_surface(cr, ray.get(), 0, -120);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    b.put("glow_txt", px - 256, py - 256);
    b.put("btn_play_txt", px - 120, py - 60);
    b.put("btn_setting_txt", mid - 460, 70);
    const double panelX = mid - 240;
    b.put("setting_back_txt", panelX, 30);
    b.put("on_txt", panelX + 27, 30 + 79);
    cairo_rectangle(cr, panelX + 27 + 6, 30 + 79 + 6, 90, 36);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    const double rows[5] = {152, 220, 281, 343, 403};
    for (double y : rows) {
        b.put(y == 220 ? "btn_on_txt" : "btn_off_txt", panelX + 27, 30 + y);
    }
    Surface border = b.load("border_txt");
    cairo_set_source_surface(cr, border.get(), 0, bh - 70);
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 70);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, border.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    b.write(outDir + "/ui_mockup_menu.png");
}

// The small controls at three times their size, where outline, lip and pictogram can be judged.
void smallPictures(const std::string& inDir, const std::string& outDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(inDir)) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    const double zoom = 3, cell = 130 * zoom + 20;
    std::vector<std::string> small;
    {
        Board probe(inDir, 1, 1);
        for (const std::string& n : names) {
            if (std::max(probe.width(n), probe.height(n)) <= 130) {
                small.push_back(n);
            }
        }
    }
    const int columns = 6;
    const int rows = (int(small.size()) + columns - 1) / columns;
    Board b(inDir, int(columns * cell), int(rows * cell));
    cairo_t* cr = b.cr();
    cairo_set_source_rgb(cr, 0.55, 0.75, 0.5);
    cairo_paint(cr);
    for (size_t i = 0; i < small.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % columns) * cell + 10, (i / columns) * cell + 10);
        cairo_scale(cr, zoom, zoom);
        b.put(small[i], 0, 0);
        cairo_restore(cr);
    }
    b.write(outDir + "/ui_small_zoomed.png");
}

const SheetExtraRegistrar mockups("ui", [](const std::string& inDir, const std::string& outDir,
                                           const Context&) {
    farmScreen(inDir, outDir);
    buildMenu(inDir, outDir);
    avatarMenu(inDir, outDir);
    dialogue(inDir, outDir);
    menuScreen(inDir, outDir);
    smallPictures(inDir, outDir);
});

}  // namespace
}  // namespace artgen::ui
