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

void settingBack(Canvas& c) {
    panel(c, {3, 3, 474, 474}, 30, 10);
    pictogram(c, Picto::Gear, 240, 40, 40, col::WOOD_RIM);
    for (const Row& r : ROWS) {
        double centre = r.controlY + r.controlH / 2;
        // A slot under the control, a plaque under the label.
        well(c, {23, r.controlY - 3, 203, r.controlH + 6}, 14, col::WOOD_RIM.mix(col::CREAM, 0.6));
        plaque(c, {236, centre - 24, 226, 48}, 14);
        double width = drawLettering(c, {r.label, 24, pal::OUTLINE}, 446, centre + 9, Align::Right);
        pictogram(c, r.picto, 446 - width - 22, centre, 26, col::NEUTRAL);
    }
}

// The switch's track: the black slider covers one half, the sign shows in the other.
void track(Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const Colour base = on ? col::YES : Colour::hex(0x9A9A9A);
    c.beginObject();
    roundedRectPath(cr, 1.5, 1.5, 192, 45, 14);
    fill(cr, base.shade());
    roundedRectPath(cr, 4, 4, 187, 40, 12);
    fill(cr, base);
    c.endObject(1.5);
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
