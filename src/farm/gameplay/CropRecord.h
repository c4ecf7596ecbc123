#pragma once
// One crop of the crop catalogue, as generated from the catalogue data at build time.

#include <array>
#include <cstdint>
#include <string_view>

namespace farm {

struct CropRecord {
    std::u16string_view name;
    std::string_view constant;
    std::string_view stem;
    std::uint32_t level;
    double growthTime;
    std::int32_t price;
    std::int32_t gold;
    std::int32_t goldUpgraded;
    std::int32_t xp;
    std::int32_t xpUpgraded;
    std::int32_t questTarget;
    // The game state flag that raises the yields by a fifth, or that unlocks a seed crop.
    std::string_view flag;
    bool unlockedBySeed;
    std::string_view iconTextureName;
    // Growth stages 0 to 2, ripe last.
    std::array<std::string_view, 3> stageTextureNames;
};

}  // namespace farm
