// Registers every building, prop, prop icon and crop picture of the catalogue, and the sheets
// the building layer's pictures share.
#include <algorithm>

#include "core/Registry.h"
#include "world/Families.h"
#include "world/Flora.h"

namespace artgen {

namespace {

// The box round a picture's solid pixels (the soft shadow is not solid).
Box solidBox(const Image& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alpha(x, y) >= 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return {0, 0, double(image.width), double(image.height)};
    }
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

void icon(Canvas& c, const BuildingRecord& record) {
    PictureSize size = pictureSize(record);
    // Fit the world picture's solid part into 80 % of the square, centred, keeping the line
    // weight: small props sit in wide canvases, so the canvas itself is no guide.
    Canvas world(size.w, size.h, 2);
    drawWorldPiece(world, record);
    const Box solid = solidBox(world.finish());
    double scale = 160.0 / std::max(solid.w, solid.h);
    cairo_translate(c.cr(), 100 - solid.cx() * scale, 100 - solid.cy() * scale);
    cairo_scale(c.cr(), scale, scale);
    c.setOutlineScale(2.0 / scale);
    drawWorldPiece(c, record);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The pictures the building layer draws share three sheets, one per kind; icons, the animation
// sheet and the rest stay files of their own.
SheetPlanRegistrar sheets("world", [](const std::string& name) -> std::string {
    if (endsWith(name, "_icon_txt") || name == "prop_animation_txt") {
        return "";
    }
    if (name.rfind("building_", 0) == 0) {
        return "world_sheet_buildings";
    }
    if (name.rfind("prop_", 0) == 0) {
        return "world_sheet_props";
    }
    if (name.rfind("crops_", 0) == 0) {
        return "world_sheet_crops";
    }
    return "";
});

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
