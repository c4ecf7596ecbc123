#pragma once
// Constants of the grid, the ground picture and the two debug switches.

#include <cstdint>

namespace farm {

struct Consts {
    static constexpr std::int32_t GRID_SIZE_X = 32;
    static constexpr std::int32_t GRID_SIZE_Y = 32;
    // Width of a cell's diamond in world units.
    static constexpr std::int32_t GRID_SIZE = 64;
    static constexpr bool SHOW_HOTSPOTS = false;
    static constexpr std::uint32_t HOTSPOT_COLOR = 0x00FF00;
    static constexpr std::uint32_t GROUND_WIDTH = 6000;
    static constexpr std::uint32_t GROUND_HEIGHT = 2300;
    static constexpr bool SHOW_FORBIDEN_AREA = false;
};

}  // namespace farm
