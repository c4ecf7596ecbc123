#pragma once
// One entry of the building catalogue, as generated from the catalogue data at build time.

#include <cstdint>
#include <string_view>

namespace farm {

// The worker housing a finished building of the type adds.
enum class WorkerHousing : std::uint8_t { None, House, RainbowHouse, Dorm };

struct BuildingRecord {
    std::u16string_view name;
    std::string_view fileName;
    std::int32_t buildTime;
    std::int32_t gold;
    std::int32_t buildXp;
    std::int32_t rainbow;
    std::int32_t levelCap;
    std::int32_t goldYield;
    std::int32_t xpYeild;
    std::int32_t yeildDuration;
    std::int32_t sizeX;
    std::int32_t sizeY;
    std::int32_t pivotXfineTune;
    std::int32_t pivotYfineTune;
    std::u16string_view description;

    // Decided from the key by the family rules when the tables were generated.
    std::string_view textureName;
    std::string_view iconTextureName;
    std::int32_t questId;
    bool traversal;
    bool duplicable;
    bool removable;
    bool animated;
    WorkerHousing housing;
    // The game state flag buying the item sets (the key in upper case); empty for none.
    std::string_view purchaseFlag;
};

}  // namespace farm
