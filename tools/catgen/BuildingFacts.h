// What the game asks of a building type beyond its numbers, decided once from its key by the
// catalogue's family rules: each rule is a substring test on the key, the first match deciding.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "catalogue/CatalogueReader.h"

namespace catgen {

struct BuildingFacts {
    std::string textureName;
    std::string iconTextureName;
    int questId = -1;
    bool traversal = false;
    bool duplicable = true;
    bool removable = true;
    bool animated = false;
    // Enumerator of farm::WorkerHousing.
    std::string housing = "None";
    // The game state flag that buying the item sets; empty when it sets none.
    std::string purchaseFlag;
};

// Ids up to `lastBuilding` are buildings, then props up to `lastProp`, then the items bought
// and never placed.
struct IdRanges {
    int lastBuilding;
    int lastProp;
};

// `cropFlags` are the flags of the crop table; an upgrade or seed item must name one.
BuildingFacts factsOf(const catalogue::BuildingRow& building, const IdRanges& ranges,
                      const std::vector<std::string>& iconFragments,
                      const std::vector<catalogue::QuestTarget>& questTargets,
                      const std::set<std::string>& cropFlags, const std::string& where);

}  // namespace catgen
