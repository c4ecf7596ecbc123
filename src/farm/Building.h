#pragma once
// The camera's request to set a building down with its anchor cell at a world point.

#include <cstdint>

namespace farm {

struct Building {
    std::uint32_t typeId = 0;
    std::uint32_t instId = 0;
    std::int32_t posX = 0;
    std::int32_t posY = 0;
    bool flip = false;
};

}  // namespace farm
