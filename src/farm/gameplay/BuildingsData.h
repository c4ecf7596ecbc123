#pragma once
// The catalogue of everything the build menu sells, known by type id (its place in the
// catalogue), and the rules for whether the player may buy a type now and why not.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "farm/Point.h"
#include "farm/gameplay/BuildingRecord.h"

namespace farm {

class BuildingsData {
  public:
    static constexpr std::int32_t NUM_BUILDINGS = 39;
    static constexpr std::int32_t NUM_PROPS = 100;
    static constexpr std::int32_t NUM_UPGRADES = 11 + 3 + 3;
    static constexpr std::int32_t TOTAL_NUM_BUILDINGS =
        NUM_BUILDINGS + NUM_PROPS + NUM_UPGRADES + 1;

    static constexpr std::uint32_t FORBIDEN_AREA = 0;
    static constexpr std::uint32_t GARDEN = 1;
    static constexpr std::uint32_t WORKER_HOUSE = 2;
    static constexpr std::uint32_t WORKER_HOUSE_RED = 31;
    static constexpr std::uint32_t WORKER_HOUSE_BLUE = 36;
    static constexpr std::uint32_t WORKER = NUM_BUILDINGS + 1;

    // Ids 1 to 39 and 40 to 156, and the props with an icon of their own (the first fragment
    // a key contains decides); defined by the generated catalogue tables.
    static const std::array<BuildingRecord, NUM_BUILDINGS> buildingsData;
    static const std::array<BuildingRecord, NUM_PROPS + NUM_UPGRADES> propsData;
    static const std::array<std::string_view, 29> propsIconExceptionList;

    static std::string getId(std::int32_t id);
    static std::u16string getBuildingName(std::int32_t id);
    static std::u16string getBuildingDescription(std::int32_t id);
    static std::string getBuildingTextureName(std::int32_t id);
    static std::string getBuildingIconTextureName(std::int32_t id);
    static Point getBuildingSize(std::int32_t id);
    static double getBuildingBuildTime(std::int32_t id);
    static double getBuildingXP(std::int32_t id);
    static double getBuildingCost(std::int32_t id);
    static double getBuildingRainbow(std::int32_t id);
    static std::int32_t getBuildingLevelCap(std::int32_t id);
    static std::int32_t getBuildingGoldYieldAmount(std::int32_t id);
    static std::int32_t getBuildingXpYieldAmount(std::int32_t id);
    static std::int32_t getBuildingXpYieldDuration(std::int32_t id);
    static std::int32_t getBuildingGoldYieldDuration(std::int32_t id);
    // The point of the type's image, a picture of `pictureSize` world units, that stands on
    // its anchor cell's point.
    static Point getPivot(std::int32_t id, Point pictureSize);
    // The errand target number, -1 when no errand asks for the type.
    static std::int32_t getQuestId(std::int32_t id);
    static bool isTraversal(std::int32_t id);
    static bool isDuplicable(std::int32_t id);
    static bool isRemovable(std::int32_t id);
    static bool isAnimated(std::int32_t id);
    // The housing a finished building of the type counts as.
    static WorkerHousing getWorkerHousing(std::int32_t id);
    static bool isLimited(std::int32_t id);
    static std::u16string getLimitText(std::int32_t id);

    // Buildings of a type on the ground, from placing to removal; the ground installs its
    // counter while it exists. Without a ground there are none.
    static std::function<std::int32_t(std::int32_t id)> buildingCount;

    static void reset();

  private:
    // The record of ids 1 to 156; throws for ids above 156.
    static const BuildingRecord* record(std::int32_t id);
};

}  // namespace farm
