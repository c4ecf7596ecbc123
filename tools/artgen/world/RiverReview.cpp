// Review pictures of the river as the ground assembles it: every piece of the generated sheet
// set at its position on the ground colour, the whole at half size and the bridge's stretch at
// actual size.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/ContactSheet.h"
#include "core/Paint.h"
#include "core/ReviewPicture.h"

namespace artgen {

namespace {

struct Placement {
    const char* name;
    int x, y;
};
// Positions in the river's coordinates, in drawing order.
const Placement PLACES[] = {
    {"1", 1064, 2044}, {"6", 520, 1587},  {"2", 808, 2044}, {"3", 738, 1788},
    {"4", 994, 1788},  {"5", 776, 1587},  {"7", 630, 1331}, {"8", 397, 1331},
    {"9", 525, 1075},  {"10", 269, 1075}, {"11", 424, 877}, {"12", 195, 819},
    {"13", 191, 563},  {"14", 138, 307},  {"15", 58, 51},   {"16", 8, 0},
};

// The bridge's picture at its only cell, (84, 77), the footprint's bottom cell: the picture's
// anchor B (192, 256) on that cell's bottom corner, world (2464, 1264), which is river
// (464, 1264).
constexpr double BRIDGE_X = 464 - 192, BRIDGE_Y = 1264 - 256;

// The river's pieces set at their positions on `cr`, in river coordinates.
void placePieces(cairo_t* cr, const std::string& xml, cairo_surface_t* sheet) {
    for (const Placement& p : PLACES) {
        std::string key = std::string("name=\"") + p.name + "\"";
        size_t at = xml.find(key);
        int x = 0, y = 0, w = 0, h = 0;
        if (at == std::string::npos ||
            std::sscanf(xml.c_str() + at + key.size(),
                        " x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"", &x, &y, &w, &h) != 4) {
            throw std::runtime_error("river sheet has no piece " + std::string(p.name));
        }
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, w, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, sheet, p.x - x, p.y - y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

// The whole river at half size, and the stretch under the bridge at actual size with the
// bridge standing on it.
void drawRiver(const std::string& inDir, const std::string& outDir, const Context&) {
    std::ifstream in(inDir + "/back_sheet_xml.xml");
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (xml.empty()) {
        throw std::runtime_error(inDir + ": no river sheet");
    }
    Surface sheet = readPng(inDir + "/back_sheet_txt.png");
    ReviewPicture whole(640, 1150);
    cairo_t* cr = whole.cr();
    setColour(cr, pal::GRASS);
    cairo_paint(cr);
    cairo_scale(cr, 0.5, 0.5);
    placePieces(cr, xml, sheet.get());
    whole.write(outDir + "/world_river.png");

    Surface bridge = readPng(inDir + "/building_bridge_txt.png");
    ReviewPicture near(640, 480);
    cr = near.cr();
    setColour(cr, pal::GRASS);
    cairo_paint(cr);
    cairo_translate(cr, -(BRIDGE_X - 112), -(BRIDGE_Y - 112));
    placePieces(cr, xml, sheet.get());
    cairo_set_source_surface(cr, bridge.get(), BRIDGE_X, BRIDGE_Y);
    cairo_paint(cr);
    near.write(outDir + "/world_river_bridge.png");
}

SheetExtraRegistrar registrar("world", drawRiver);

}  // namespace
}  // namespace artgen
