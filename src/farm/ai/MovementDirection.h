#pragma once
// The four walking directions and the cell step each one takes on the grid.

#include <cstdint>

namespace farm {

class MovementDirection {
  public:
    static constexpr std::int32_t WEST = 0;
    static constexpr std::int32_t NORTH = 1;
    static constexpr std::int32_t EAST = 2;
    static constexpr std::int32_t SOUTH = 3;

    struct Step {
        std::int32_t column, row;
    };
    static constexpr Step step(std::int32_t direction) {
        switch (direction) {
            case WEST:
                return {-1, 0};
            case NORTH:
                return {0, -1};
            case EAST:
                return {1, 0};
            default:
                return {0, 1};
        }
    }
    // A whole number 0 to 3 from a fraction in [0, 1).
    static constexpr std::int32_t fromFraction(double r) {
        const auto d = static_cast<std::int32_t>(r * 4);
        return d < 0 ? 0 : (d > 3 ? 3 : d);
    }
};

}  // namespace farm
