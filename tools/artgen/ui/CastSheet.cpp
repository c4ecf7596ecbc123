// A review sheet of the cast: for each person their menu figure (for the three in the menu),
// dialogue portrait, a walk strip enlarged twice, a view from behind and their avatar, side by
// side, so one look can be judged across every picture it appears in.
#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>

#include "core/ContactSheet.h"
#include "core/ReviewPicture.h"
#include "ui/Faces.h"
#include "world/Cast.h"

namespace artgen::ui {
namespace {

struct Region {
    int x, y, w, h;
};

std::map<std::string, Region> regionsOf(const std::string& xmlPath) {
    std::ifstream in(xmlPath);
    if (!in) {
        throw std::runtime_error(xmlPath + ": cannot read");
    }
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex sub(
        "<SubTexture name=\"([^\"]+)\" x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" "
        "height=\"(\\d+)\"");
    std::map<std::string, Region> out;
    for (std::sregex_iterator it(xml.begin(), xml.end(), sub), end; it != end; ++it) {
        const auto& m = *it;
        out[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    return out;
}

// Paints `pic` (or its `region`) with its top-left at (x, y), `scale` times its size.
void place(cairo_t* cr, cairo_surface_t* pic, const Region& region, double x, double y,
           double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, region.w, region.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, pic, -region.x, -region.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

Region whole(cairo_surface_t* pic) {
    return {0, 0, cairo_image_surface_get_width(pic), cairo_image_surface_get_height(pic)};
}

void castSheet(const std::string& inDir, const std::string& outDir, const Context&) {
    const std::string worldDir = inDir + "/../world";
    const int rowH = 270;
    ReviewPicture sheet(1900, rowH * static_cast<int>(cast().size()));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.86, 0.9, 0.8);
    cairo_paint(cr);
    const Surface avatars = readPng(inDir + "/hud_avatars_txt.png");
    const auto avatarRegions = regionsOf(inDir + "/hud_avatars_txt.xml");
    double y = 0;
    for (const Look& look : cast()) {
        double x = 10;
        const std::string menuPath = inDir + "/" + look.name + "_txt.png";
        if (std::ifstream(menuPath)) {
            Surface menu = readPng(menuPath);
            Region r = whole(menu.get());
            double scale = std::min(250.0 / r.h, 150.0 / r.w);
            place(cr, menu.get(), r, x, y + 10, scale);
        }
        x += 170;
        Surface portrait = readPng(worldDir + "/char_" + look.name + "_speech_txt.png");
        place(cr, portrait.get(), whole(portrait.get()), x, y + 10, 250.0 / 360);
        x += 150;
        Surface atlas = readPng(worldDir + "/char_" + look.name + ".png");
        const auto frames = regionsOf(worldDir + "/char_" + look.name + ".xml");
        int shown = 0;
        for (const auto& [name, region] : frames) {
            if (name.rfind("walk_south_", 0) == 0 && shown < 12) {
                // The frame's top 112 rows hold the figure; enlarged twice.
                place(cr, atlas.get(), {region.x, region.y, region.w, 112}, x, y + 20, 2);
                x += 2 * region.w - 28;
                ++shown;
            }
        }
        x += 40;
        if (frames.count("walk_west_00")) {
            const Region& back = frames.at("walk_west_00");
            place(cr, atlas.get(), {back.x, back.y, back.w, 112}, x, y + 20, 2);
        }
        x += 120;
        const Region& face = avatarRegions.at(std::to_string(castAvatarNumber(look.name)));
        place(cr, avatars.get(), face, x, y + 70, 1);
        y += rowH;
    }
    sheet.write(outDir + "/ui_cast.png");
}

const SheetExtraRegistrar registrar("ui", castSheet);

}  // namespace
}  // namespace artgen::ui
