// Packs named pictures into one sheet and describes their regions as TextureAtlas XML.
#pragma once

#include <string>
#include <vector>

#include "core/Image.h"

namespace artgen {

struct Region {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

class AtlasBuilder {
  public:
    void add(const std::string& name, Image picture);

    // Shelf-packs the pictures, tallest first, `gutter` pixels apart, into a sheet of the given
    // size; edge pixels are extruded into the gutters so scaled copies show no seams.
    // Throws when they do not fit.
    Image pack(int sheetWidth, int sheetHeight, int gutter = 2);

    // Regions in name order, valid after pack().
    const std::vector<Region>& regions() const { return regions_; }
    std::string xml(const std::string& imagePath) const;

  private:
    struct Entry {
        std::string name;
        Image picture;
    };
    std::vector<Entry> entries_;
    std::vector<Region> regions_;
};

}  // namespace artgen
