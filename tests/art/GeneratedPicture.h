// A generated picture decoded for pixel checks, and the regions of a generated atlas.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace arttest {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct GeneratedPicture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    // Transparent outside the picture.
    Rgba at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return {};
        }
        return pixels[static_cast<size_t>(y) * width + x];
    }
    uint8_t alpha(int x, int y) const { return at(x, y).a; }
};

// "<group>/<name>.png" from the generated assets, decoded once; throws when it is missing.
const GeneratedPicture& generatedPicture(const std::string& group, const std::string& name);

struct AtlasRegion {
    int x = 0, y = 0, w = 0, h = 0;
};

// The regions of "<group>/<xmlName>.xml" by name.
std::map<std::string, AtlasRegion> atlasRegions(const std::string& group,
                                                const std::string& xmlName);

// The part of `sheet` under `region`.
GeneratedPicture cut(const GeneratedPicture& sheet, const AtlasRegion& region);

}  // namespace arttest
