// A review sheet of the crops stage by stage: one row a crop, its seeds (where it has them),
// sprouts, leafy and ripe beds and its menu icon, at their own size.
#include <cairo.h>

#include <fstream>
#include <string>

#include "core/ContactSheet.h"
#include "core/ReviewPicture.h"

namespace artgen {
namespace {

void cropSheet(const std::string& inDir, const std::string& outDir, const Context& context) {
    const int cellW = 266, rowH = 210;
    const char* const stages[] = {"_l0_txt", "_l1_txt", "_l2_txt", "_l3_txt", "_icon_txt"};
    ReviewPicture sheet(cellW * 5 + 120, rowH * static_cast<int>(context.crops.size()));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.55, 0.72, 0.38);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    double y = 0;
    for (const CropRecord& crop : context.crops) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, 8, y + rowH / 2.0);
        cairo_show_text(cr, crop.stem.c_str());
        double x = 120;
        for (const char* stage : stages) {
            const std::string path = inDir + "/crops_" + crop.stem + stage + ".png";
            if (std::ifstream(path)) {
                Surface pic = readPng(path);
                cairo_set_source_surface(cr, pic.get(), x, y + 5);
                cairo_paint(cr);
            }
            x += cellW;
        }
        y += rowH;
    }
    sheet.write(outDir + "/world_crops_by_stage.png");
}

const SheetExtraRegistrar registrar("world", cropSheet);

}  // namespace
}  // namespace artgen
