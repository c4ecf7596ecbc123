#pragma once
// The one check every ground text passes before it touches the grid (a save, a download, the
// first farm): four camera fields, then records of ten fields. A record whose cell, type,
// footprint, states or crop is out of range is left out and named in `problems`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

struct GroundRecord {
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t typeId = 0;
    bool flip = false;
    double startTime = 0;
    std::uint32_t state = 0;
    std::uint32_t cartState = 0;
    std::uint32_t cropId = 0;
    double plantTime = 0;
    std::u16string tag;
};

struct GroundText {
    // The camera: the ground container's x, y, pivot x and pivot y.
    double x = 0, y = 0, pivotX = 0, pivotY = 0;
    std::vector<GroundRecord> records;
    std::vector<std::string> problems;

    static GroundText parse(std::u16string_view text);
};

}  // namespace farm
