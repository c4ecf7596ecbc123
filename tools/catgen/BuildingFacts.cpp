/*
 * Derives the non-numeric facts of a building from its key and its id. Fixed fragment lists in
 * this file and the lists read from the catalogue are matched against the key, while the id
 * decides between building, prop and purchased item. factsOf runs the rules one after another and
 * fills a single result; only the purchase flag rule can reject a row.
 */
#include "BuildingFacts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace catgen {

namespace {

constexpr std::array<std::string_view, 2> TRAVERSAL_FRAGMENTS = {"pavement", "bridge"};

// One hit anywhere in the key is enough, so order is irrelevant here and "greenhouse" alone
// already covers "greenhouse_advance".
constexpr std::array<std::string_view, 12> SINGLE_COPY_FRAGMENTS = {
    "game_box",   "pickaxe",       "shovel", "main_house", "greenhouse_advance",
    "greenhouse", "product_store", "shop",   "bridge",     "seed_storage",
    "office",     "worker_dorm"};

constexpr std::string_view FIXED_FRAGMENT = "worker_house";

// Compared with the whole key, unlike the fragments: a key that merely contains "pond" is not
// animated.
constexpr std::array<std::string_view, 6> ANIMATED_KEYS = {"cow",  "sheep",      "pond",
                                                           "lake", "fountain_1", "fountain_2"};

struct Housing {
    std::string_view fragment;
    const char* kind;
};
// The first match wins. "worker_rainbow_house" does not contain "worker_house", so these entries
// cannot hide one another.
constexpr std::array<Housing, 3> HOUSING = {
    {{"worker_house", "House"}, {"worker_rainbow_house", "RainbowHouse"}, {"worker_dorm", "Dorm"}}};

constexpr std::array<std::string_view, 2> PURCHASE_FRAGMENTS = {"upgrade_", "seed_"};

bool contains(const std::string& key, std::string_view fragment) {
    return key.find(fragment) != std::string::npos;
}

template <class Fragments>
bool containsAny(const std::string& key, const Fragments& fragments) {
    return std::any_of(fragments.begin(), fragments.end(),
                       [&](std::string_view fragment) { return contains(key, fragment); });
}

std::string upperCase(std::string text) {
    // Changes ASCII letters only and does not depend on the locale: "seed_storage" becomes
    // "SEED_STORAGE".
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

// Keys containing "upgrade_" or "seed_" name their flag in upper case. A building merely
// holding the word (seed_storage) has no such flag and sets none; an item bought for its flag
// must name one.
std::string purchaseFlag(const std::string& key, bool boughtForAFlag,
                         const std::set<std::string>& cropFlags, const std::string& where) {
    if (!containsAny(key, PURCHASE_FRAGMENTS))
        return {};
    const std::string flag = upperCase(key);
    // A key counts only if its upper-case form is a known crop flag. Otherwise ids up to lastProp
    // get an empty flag, and higher ids stop the run.
    if (cropFlags.count(flag))
        return flag;
    if (boughtForAFlag)
        throw std::runtime_error(where + "item " + key + " sets no crop's flag");
    return {};
}

}  // namespace

BuildingFacts factsOf(const catalogue::BuildingRow& building, const IdRanges& ranges,
                      const std::vector<std::string>& iconFragments,
                      const std::vector<catalogue::QuestTarget>& questTargets,
                      const std::set<std::string>& cropFlags, const std::string& where) {
    const std::string& key = building.key;
    BuildingFacts facts;
    facts.textureName = (building.id <= ranges.lastBuilding ? "building_" : "prop_") + key + "_txt";
    facts.iconTextureName = facts.textureName;
    for (const std::string& fragment : iconFragments) {
        if (contains(key, fragment)) {
            // Must equal the name under which WorldPictures.cpp registers the icon for this
            // fragment. Without a match the icon stays the world texture set above.
            facts.iconTextureName = "prop_" + fragment + "_icon_txt";
            break;
        }
    }
    for (const catalogue::QuestTarget& target : questTargets) {
        if (contains(key, target.fragment)) {
            facts.questId = target.target;
            break;
        }
    }
    facts.traversal = containsAny(key, TRAVERSAL_FRAGMENTS);
    facts.duplicable = !containsAny(key, SINGLE_COPY_FRAGMENTS);
    facts.removable = !contains(key, FIXED_FRAGMENT);
    facts.animated =
        std::find(ANIMATED_KEYS.begin(), ANIMATED_KEYS.end(), key) != ANIMATED_KEYS.end();
    for (const Housing& housing : HOUSING) {
        if (contains(key, housing.fragment)) {
            facts.housing = housing.kind;
            break;
        }
    }
    facts.purchaseFlag = purchaseFlag(key, building.id > ranges.lastProp, cropFlags, where);
    return facts;
}

}  // namespace catgen
