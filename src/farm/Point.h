#pragma once
// A pair of coordinates: a world point, a cell (column, row) or a size.

namespace farm {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

}  // namespace farm
