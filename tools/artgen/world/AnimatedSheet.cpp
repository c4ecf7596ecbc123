// The animated props' sheet: walk-in-place frames of the cow and the sheep, the fountains' water,
// fountain 1's base, the lake's base and its leaf; and the pond's second frame.
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/Registry.h"
#include "world/Living.h"

namespace artgen {

namespace {

// "walk_west_03": two digits, so frames sort in playing order.
std::string frameName(const char* sequence, int k) {
    char text[64];
    std::snprintf(text, sizeof text, "%s_%02d", sequence, k);
    return text;
}

// Draws `draw` in the static picture's coordinates, shifted by (dx, dy) into a w × h piece.
Image piece(int w, int h, double dx, double dy, const std::function<void(Canvas&)>& draw) {
    Canvas c(w, h);
    cairo_translate(c.cr(), dx, dy);
    draw(c);
    return c.finish();
}

// Frames 0 and 9 are the idle pose; the ones between step in place and lower the head.
AnimalPose animalPose(int k) {
    AnimalPose pose;
    if (k == 0 || k == 9) {
        return pose;
    }
    double t = k / 9.0;
    pose.step = std::sin(k * M_PI / 2);
    pose.headDrop = std::sin(t * M_PI);
    pose.tail = std::sin(k * 1.3);
    pose.bob = std::abs(std::sin(k * M_PI / 2)) * 1.5;
    return pose;
}

GroupRegistrar registrar("world", [](JobList& jobs, const Context&) {
    jobs.add("prop_animation_txt", [](Output& out, const Context&) {
        AtlasBuilder sheet;
        sheet.add("fountain_1_base", piece(320, 295, -1, 15, drawFountainBasin));
        for (int k = 0; k < 6; ++k) {
            sheet.add(frameName("fountain_1", k),
                      piece(160, 200, -81, 23, [k](Canvas& c) { drawFountainJets(c, k / 6.0); }));
            sheet.add(frameName("fountain_2", k),
                      piece(128, 136, 0, 0, [k](Canvas& c) { drawSmallFountain(c, k / 6.0); }));
        }
        sheet.add("lake_base", piece(352, 200, 0, 0, drawLake));
        sheet.add("lake_1", piece(28, 18, 0, 0, drawLilyLeaf));
        for (int k = 0; k < 10; ++k) {
            AnimalPose pose = animalPose(k);
            sheet.add(frameName("cow", k),
                      piece(182, 145, 26, 35, [pose](Canvas& c) { drawCow(c, pose); }));
            sheet.add(frameName("sheep", k),
                      piece(160, 128, 0, 0, [pose](Canvas& c) { drawSheep(c, pose); }));
        }
        // The region file is named as the game knows it: animationXml.
        out.atlas("prop_animation_txt", "animationXml", sheet, 2048, 1024);
    });
    jobs.picture("prop_pond_frame_2_txt", 308, 180, [](Canvas& c) { drawPond(c, 1); });
});

}  // namespace
}  // namespace artgen
