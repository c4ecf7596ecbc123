#pragma once
// The interaction states of the game screen.

#include <cstdint>

namespace farm {

struct GameState {
    static constexpr std::uint32_t MainMenu = 1;  // reserved
    static constexpr std::uint32_t GameScreenNormal = 2;
    static constexpr std::uint32_t BuildMenu = 3;  // reserved
    static constexpr std::uint32_t PlacingBuilding = 4;
    static constexpr std::uint32_t EditMode = 5;
    static constexpr std::uint32_t EditBuilding = 6;
    static constexpr std::uint32_t SelectCrop = 7;
    static constexpr std::uint32_t ShowInfo = 8;
};

}  // namespace farm
