// The walking atlases and the dialogue portraits, drawn from each person's one look.
#include <cmath>
#include <cstdio>

#include "core/Registry.h"
#include "world/Cast.h"
#include "world/Person.h"

namespace artgen {

namespace {

// Walking frames are the whole figure at a fifth of its design size, feet at (32, 91).
const double WALKER_SCALE = 0.2;

Image frameImage(const Look& look, const Pose& pose) {
    Canvas c(64, 128);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 32 - 130 * WALKER_SCALE, 91 - 412 * WALKER_SCALE);
    cairo_scale(cr, WALKER_SCALE, WALKER_SCALE);
    c.setOutlineScale(3.2);
    drawPerson(c, look, pose);
    return c.finish();
}

// A step at phase `p` of the cycle: each foot is planted while it moves back and lifted, knee
// bent, while it swings forward; the body is lowest at the contacts and highest passing.
Pose walkPose(const Look& look, double p, bool fromBehind) {
    const double lift = look.elderly ? 16 : 28, reach = look.elderly ? 0.6 : 1.0;
    Pose pose;
    pose.fromBehind = fromBehind;
    pose.left = {reach * std::cos(p), lift * std::max(0.0, -std::sin(p))};
    pose.right = {-reach * std::cos(p), lift * std::max(0.0, std::sin(p))};
    pose.armSwing = std::cos(p);
    pose.bob = (look.elderly ? 4 : 8) * (0.5 - 0.5 * std::cos(2 * p));
    return pose;
}

// "walk_west_03": two digits, so frames sort in playing order.
std::string frameName(const char* sequence, int k) {
    char text[64];
    std::snprintf(text, sizeof text, "%s_%02d", sequence, k);
    return text;
}

void characterAtlas(Output& out, const Look& look) {
    AtlasBuilder atlas;
    int frames = look.elderly ? 12 : 8;
    for (int back = 0; back < 2; ++back) {
        const char* seq = back ? "walk_west" : "walk_south";
        for (int k = 0; k < frames; ++k) {
            atlas.add(frameName(seq, k),
                      frameImage(look, walkPose(look, 2 * M_PI * k / frames, back)));
        }
    }
    if (look.name == "gholam") {
        for (int k = 0; k < 6; ++k) {
            Pose hoe;
            hoe.tool = Tool::Hoe;
            hoe.toolPhase = k < 4 ? k / 3.0 : (6 - k) / 3.0;
            atlas.add(frameName("work_2", k), frameImage(look, hoe));
            Pose water;
            water.tool = Tool::Can;
            water.toolPhase = k / 6.0;
            atlas.add(frameName("work_1", k), frameImage(look, water));
        }
    }
    out.atlas("char_" + look.name, "char_" + look.name, atlas, 1024, 512);
}

// Facing left, from the head to the hips; the dialogue's front rail hides the rest.
void portrait(Canvas& c, const Look& look) {
    cairo_t* cr = c.cr();
    cairo_translate(cr, 100 - 130, -6);
    c.setOutlineScale(1.5);
    Pose pose;
    pose.facing = -1.3;
    drawPerson(c, look, pose);
}

GroupRegistrar registrar("world", [](JobList& jobs, const Context&) {
    for (const Look& look : cast()) {
        jobs.add("char_" + look.name,
                 [look](Output& out, const Context&) { characterAtlas(out, look); });
        jobs.picture("char_" + look.name + "_speech_txt", 200, 360,
                     [look](Canvas& c) { portrait(c, look); });
    }
});

}  // namespace
}  // namespace artgen
