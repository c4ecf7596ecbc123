// The two splash pictures and the window icon, all built on the emblem.
#include "core/Registry.h"
#include "ui/Emblem.h"
#include "ui/Kit.h"
#include "ui/Lettering.h"

namespace artgen::ui {
namespace {

void bootLogo(Canvas& c) {
    cairo_rectangle(c.cr(), 0, 0, 512, 512);
    setColour(c.cr(), Colour::hex(0x000000));
    cairo_fill(c.cr());
    drawEmblem(c, 256, 256, 200);
}

// On the grass green: the emblem and the game's name in cream with a dark rim, so neither
// edge melts into the ground colour.
void gameLogo(Canvas& c) {
    cairo_rectangle(c.cr(), 0, 0, 512, 512);
    setColour(c.cr(), pal::GRASS);
    cairo_fill(c.cr());
    drawEmblem(c, 256, 200, 160);
    drawLettering(c, {U"گلزار", 96, col::CREAM.top(), 6, pal::OUTLINE}, 256, 468, Align::Centre);
}

void windowIcon(Canvas& c) {
    drawEmblem(c, 64, 64, 62);
}

const GroupRegistrar splash("ui", [](JobList& jobs, const Context&) {
    jobs.picture("splash_boot_logo", 512, 512, bootLogo);
    jobs.picture("splash_logo", 512, 512, gameLogo);
    jobs.picture("window_icon", 128, 128, windowIcon);
});

}  // namespace
}  // namespace artgen::ui
