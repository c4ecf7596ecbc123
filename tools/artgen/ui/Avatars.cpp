// The avatar menu: the atlas of 60 faces, the frame that shows the same faces under its hit
// cells, its tiled pattern, and the info box's first avatar.
#include <cmath>
#include <string>

#include "core/Registry.h"
#include "ui/Faces.h"
#include "ui/Kit.h"

namespace artgen::ui {
namespace {

constexpr int FACE = 100;
// The info box shows this avatar until the player picks another.
constexpr int DEFAULT_AVATAR = 19;

// Cells of 68 at x 88 + 85c, y 65 + 85r; the empty cells are the back button's, the home
// button's and one left as decoration.
constexpr int COLUMNS = 9, ROWS = 7, CELL = 68, PITCH = 85, LEFT = 88, TOP = 65;

bool emptyCell(int r, int c) {
    return (r == 0 && c == 0) || (r == 0 && c == COLUMNS - 1) ||
           (r == ROWS - 1 && c == COLUMNS - 1);
}

void frame(Canvas& c) {
    panel(c, {3, 3, 918, 702}, 34, 12);
    int number = 1;
    for (int r = 0; r < ROWS; ++r) {
        for (int column = 0; column < COLUMNS; ++column) {
            double x = LEFT + PITCH * column, y = TOP + PITCH * r;
            well(c, {x - 4, y - 4, CELL + 8.0, CELL + 8.0}, 14, col::WOOD_RIM.mix(col::CREAM, 0.5));
            if (emptyCell(r, column)) {
                continue;
            }
            drawAvatar(c, number++, x, y, CELL);
        }
    }
    // The spare corner cell gets a flower.
    double x = LEFT + PITCH * (COLUMNS - 1) + CELL / 2.0, y = TOP + PITCH * (ROWS - 1) + CELL / 2.0;
    pictogram(c, Picto::Flower, x, y - 4, 44);
}

// Tiles on a 32 pitch: every shape is drawn again one tile over so the edges wrap.
void pattern(Canvas& c) {
    cairo_t* cr = c.cr();
    fillRect(cr, 0, 0, 32, 32, col::CREAM);
    for (int dx = -32; dx <= 32; dx += 32) {
        for (int dy = -32; dy <= 32; dy += 32) {
            fillEllipse(cr, 8 + dx, 8 + dy, 3, 3, col::WOOD_RIM.withAlpha(0.22));
            fillEllipse(cr, 24 + dx, 24 + dy, 3, 3, pal::GRASS_LIGHT.withAlpha(0.3));
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2 + M_PI / 4;
                fillEllipse(cr, 24 + dx + 3.2 * std::cos(a), 8 + dy + 3.2 * std::sin(a), 1.6, 1.6,
                            pal::PINK.withAlpha(0.22));
            }
        }
    }
}

const GroupRegistrar avatars("ui", [](JobList& jobs, const Context&) {
    jobs.add("hud_avatars_txt", [](Output& out, const Context&) {
        AtlasBuilder atlas;
        for (int n = 1; n <= AVATAR_COUNT; ++n) {
            Canvas c(FACE, FACE);
            drawAvatar(c, n, 0, 0, FACE);
            atlas.add(std::to_string(n), c.finish());
        }
        out.atlas("hud_avatars_txt", "hud_avatars_txt", atlas, 1024, 1024);
    });
    jobs.picture("hud_avatar_txt", FACE, FACE,
                 [](Canvas& c) { drawAvatar(c, DEFAULT_AVATAR, 0, 0, FACE); });
    jobs.picture("hud_avatars_frame_txt", 924, 708, frame);
    jobs.picture("hud_avatars_pattern_txt", 32, 32, pattern);
});

}  // namespace
}  // namespace artgen::ui
