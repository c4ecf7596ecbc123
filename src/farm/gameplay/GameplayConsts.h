#pragma once
// Starting values of a new game and two rule constants.

#include <cstdint>

namespace farm {

struct GameplayConsts {
    static constexpr std::uint32_t INITAIAL_GOLD = 200;
    static constexpr std::uint32_t INITIAL_XP = 0;
    // The constant part of the rainbow balance; never stored.
    static constexpr std::uint32_t INITIAL_RAINBOW = 20;
    static constexpr std::uint32_t INITIAL_WORKERS = 1;
    static constexpr std::uint32_t INSTANT_GROW_RAINBOW = 1;
    static constexpr std::int32_t HQ_QUEST_DEADLINE_HOURS = 126;
};

}  // namespace farm
