// Registers every building, prop, prop icon and crop picture of the catalogue.
#include <algorithm>

#include "core/Registry.h"
#include "world/Families.h"
#include "world/Flora.h"

namespace artgen {

namespace {

void icon(Canvas& c, const BuildingRecord& record) {
    PictureSize size = pictureSize(record);
    // Fit the world picture into 80 % of the square, centred, keeping the line weight.
    double scale = 160.0 / std::max(size.w, size.h);
    cairo_translate(c.cr(), 100 - size.w * scale / 2, 100 - size.h * scale / 2);
    cairo_scale(c.cr(), scale, scale);
    c.setOutlineScale(2.0 / scale);
    drawWorldPiece(c, record);
}

GroupRegistrar registrar("world", [](JobList& jobs, const Context& context) {
    for (const BuildingRecord& record : context.buildings) {
        PictureSize size = pictureSize(record);
        jobs.picture(textureName(record), size.w, size.h,
                     [record](Canvas& c) { drawWorldPiece(c, record); });
    }
    // Build-menu icons drawn large for the small props (the same drawing as their world picture).
    for (const std::string& fragment : context.iconExceptions) {
        const BuildingRecord& record = context.building(fragment);
        jobs.picture("prop_" + fragment + "_icon_txt", 200, 200,
                     [record](Canvas& c) { icon(c, record); });
    }
    jobs.picture("building_garden_seed_txt", 256, 200, [](Canvas& c) {
        BuildingRecord garden;
        garden.key = "garden";
        garden.id = 1;
        garden.sizeX = garden.sizeY = 4;
        garden.pivotYfineTune = -8;
        PictureSize size = pictureSize(garden);
        Piece p{c,  c.cr(), Footprint::of(size.w, size.h, 0, -8, 4, 4), size.w, size.h, "garden",
                "", 2};
        drawSeededBed(p);
    });
    for (const CropRecord& crop : context.crops) {
        std::string base = "crops_" + crop.stem;
        jobs.picture(base + "_icon_txt", 200, 200,
                     [stem = crop.stem](Canvas& c) { drawCropIcon(c, stem); });
        for (int stage = 1; stage <= 3; ++stage) {
            jobs.picture(base + "_l" + std::to_string(stage) + "_txt", 256, 200,
                         [stem = crop.stem, stage](Canvas& c) { drawCropStage(c, stem, stage); });
        }
    }
    jobs.picture("crops_papital_l0_txt", 256, 200,
                 [](Canvas& c) { drawCropStage(c, "papital", 0); });
});

}  // namespace
}  // namespace artgen
