// The settings panel: its background with the six Persian labels beside the controls, the
// sound switch's two tracks and the buttons' resting and lit faces.
#include <cmath>

#include "core/Registry.h"
#include "ui/Kit.h"
#include "ui/Lettering.h"

namespace artgen::ui {
namespace {

struct Row {
    double controlY, controlH;
    const char32_t* label;
    Picto picto;
};

// The controls stand at x 27, 195 wide; labels are right-aligned at 455 on their rows.
const Row ROWS[6] = {
    {79, 48, U"صدا", Picto::Speaker},
    {152, 52, U"شروع دوباره", Picto::Restart},
    {220, 52, U"پشتیبانی", Picto::Headset},
    {281, 52, U"راهنما", Picto::Question},
    {343, 52, U"پشتیبان\u200cگیری", Picto::CloudUp},
    {403, 52, U"بازیابی", Picto::CloudDown},
};

// A label's strip: flat and pressed a little into the panel, unlike the raised buttons.
void insetStrip(cairo_t* cr, Box box) {
    const double r = 12;
    roundedRectPath(cr, box.x, box.y, box.w, box.h, r);
    fill(cr, col::CREAM.mix(col::WOOD_RIM, 0.22));
    cairo_save(cr);
    roundedRectPath(cr, box.x, box.y, box.w, box.h, r);
    cairo_clip(cr);
    // The panel's edge casts a thin shadow into the top; the bottom edge catches the light.
    roundedRectPath(cr, box.x - 4, box.y - 40 + 3, box.w + 8, 40, r);
    fill(cr, col::DARK_RIM.withAlpha(0.28));
    fillRect(cr, box.x, box.y + box.h - 2, box.w, 2, pal::WHITE.withAlpha(0.5));
    cairo_restore(cr);
}

void settingBack(Canvas& c) {
    panel(c, {3, 3, 474, 474}, 30, 10);
    pictogram(c, Picto::Gear, 240, 40, 40, col::WOOD_RIM);
    for (const Row& r : ROWS) {
        double centre = r.controlY + r.controlH / 2;
        // A slot under the control, a plaque under the label.
        well(c, {23, r.controlY - 3, 203, r.controlH + 6}, 14, col::WOOD_RIM.mix(col::CREAM, 0.6));
        insetStrip(c.cr(), {236, centre - 24, 226, 48});
        double width = drawLettering(c, {r.label, 24, pal::OUTLINE}, 446, centre + 9, Align::Right);
        pictogram(c, r.picto, 446 - width - 24, centre, 34, col::NEUTRAL);
    }
}

// The switch's track is a slot for the code's black 90 × 36 slider, which stands at (6, 6) when
// on and (99, 6) when off: a bezel round a sunken channel 3 units wider than the slider all
// round, the sign in the half the slider leaves free.
void track(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const Colour base = on ? col::YES : Colour::hex(0x9A9A9A);
    c.beginObject();
    roundedRectPath(cr, 1.5, 1.5, 192, 45, 14);
    fill(cr, base.shade());
    roundedRectPath(cr, 1.5, 1.5, 192, 42, 14);
    fill(cr, base);
    c.endObject(1.5);
    roundedRectPath(cr, 3, 3, 189, 42, 6);
    fill(cr, base.shade().shade());
    roundedRectPath(cr, 3, 5, 189, 40, 6);
    fill(cr, base.shade());
    // Grooves at each end, where the slider comes to rest.
    for (double x : {on ? 120.0 : 12.0, on ? 168.0 : 80.0}) {
        fillRect(cr, x, 12, 2, 24, base.shade().shade());
    }
    if (on) {
        pictogram(c, Picto::Tick, 144, 24, 28);
    } else {
        pictogram(c, Picto::Cross, 51, 24, 26, col::NO.top());
    }
}

void menuButton(Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    if (lit) {
        // A warm glow round the edge, inside the picture.
        roundedRectPath(cr, 0, 0, 195, 52, 18);
        fill(cr, Colour::hex(0xFFF3B0, 0.8));
    }
    Box face =
        buttonFace(c, {lit ? 3.0 : 0.0, lit ? 2.0 : 0.0, lit ? 189.0 : 195.0, lit ? 49.0 : 52.0},
                   lit ? col::WOOD_RIM.top().top() : col::WOOD_RIM, 14);
    // Three studs, so the face reads as a button without words.
    for (int i = -1; i <= 1; ++i) {
        fillEllipse(cr, face.cx() + i * 22, face.cy(), 4.5, 4.5,
                    lit ? pal::WHITE : col::DARK_RIM.withAlpha(0.6));
    }
}

const GroupRegistrar settings("ui", [](JobList& jobs, const Context&) {
    jobs.picture("setting_back_txt", 480, 480, settingBack);
    jobs.picture("on_txt", 195, 48, [](Canvas& c) { track(c, true); });
    jobs.picture("off_txt", 195, 48, [](Canvas& c) { track(c, false); });
    jobs.picture("btn_off_txt", 195, 52, [](Canvas& c) { menuButton(c, false); });
    jobs.picture("btn_on_txt", 195, 52, [](Canvas& c) { menuButton(c, true); });
});

}  // namespace
}  // namespace artgen::ui
