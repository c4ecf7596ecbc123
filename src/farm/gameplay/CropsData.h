#pragma once
// The catalogue of the fifteen crops a garden can grow: names, textures, level, growth time,
// seed price, harvest yields and whether the player may plant a crop now.

#include <array>
#include <cstdint>
#include <string>

#include "farm/gameplay/CropRecord.h"

namespace farm {

class CropsData {
  public:
    static constexpr std::uint32_t FRANKENIA = 0;
    static constexpr std::uint32_t PAPITAL = 1;
    static constexpr std::uint32_t CALENDULA = 2;
    static constexpr std::uint32_t LILIUM = 3;
    static constexpr std::uint32_t ROSE_R = 4;
    static constexpr std::uint32_t ROSE_W = 5;
    static constexpr std::uint32_t VIOLET = 6;
    static constexpr std::uint32_t GERBERA = 7;
    static constexpr std::uint32_t HYACINTH = 8;
    static constexpr std::uint32_t NASTURCJA = 9;
    static constexpr std::uint32_t CANINA = 10;
    static constexpr std::uint32_t TULIPA = 11;
    static constexpr std::uint32_t HELIANTHUS = 12;
    static constexpr std::uint32_t ROSEMARY = 13;
    static constexpr std::uint32_t GERANIUM = 14;
    static constexpr std::uint32_t NUM_CROPS = 15;

    // In crop id order; defined by the generated catalogue tables.
    static const std::array<CropRecord, NUM_CROPS> cropsData;

    static std::uint32_t getCropLevelCap(std::int32_t id);
    static std::u16string getCropName(std::int32_t id);
    static std::string getCropIconTextureName(std::int32_t id);
    // Stages 0 to 2 grow towards ripe; stage 3 is the sprouting picture of PAPITAL alone.
    static std::string getCropStageTextureName(std::int32_t id, std::int32_t stage);
    static double getCropGrothTime(std::int32_t id);
    static std::int32_t getCropPrice(std::int32_t id);
    static std::int32_t getCropGold(std::int32_t id);
    static std::int32_t getCropXP(std::int32_t id);
    static std::int32_t getQuestId(std::int32_t id);
    static std::uint32_t QuestIdToCropId(std::int32_t questId);
    static bool isLimited(std::int32_t id);
    static std::u16string getLimitText(std::int32_t id);

  private:
    // Throws "INVALID_CROP_ID" outside 0 to 14.
    static const CropRecord& checked(std::int32_t id);
    // nullptr outside 0 to 14.
    static const CropRecord* find(std::int32_t id);
    static bool seedMissing(const CropRecord& crop);
};

}  // namespace farm
