// What a world drawing routine draws on: the canvas, the type's footprint in it and its colours.
#pragma once

#include <string>

#include "core/Canvas.h"
#include "core/CatalogueTables.h"
#include "core/Iso.h"

namespace artgen {

struct Piece {
    Canvas& canvas;
    cairo_t* cr;
    Footprint fp;
    int w, h;
    std::string stem;     // the key without its colour word
    std::string variant;  // "" for the default look
    double outline;       // silhouette line width

    const IsoSpace& s() const { return fp.space; }
    // The variant's accent colour, or `fallback` for the plain key.
    Colour accent(const Colour& fallback) const;
    // The number at the end of the stem ("bush_4" gives 4), or 1.
    int number() const;
    bool is(const char* prefix) const { return stem.rfind(prefix, 0) == 0; }

    void begin() { canvas.beginObject(); }
    void end() { canvas.endObject(outline); }
};

// Canvas of a type's picture: 32 (sizeX + sizeY) wide, narrower and centred on the footprint
// for the rows with a horizontal fine tune; never-placed items are 200 × 200 icons.
struct PictureSize {
    int w, h;
};
PictureSize pictureSize(const BuildingRecord& record);
bool isNeverPlaced(const BuildingRecord& record);
// "building_<key>_txt" or "prop_<key>_txt".
std::string textureName(const BuildingRecord& record);

// Draws the type's world picture on a canvas of its pictureSize.
void drawWorldPiece(Canvas& canvas, const BuildingRecord& record);

}  // namespace artgen
