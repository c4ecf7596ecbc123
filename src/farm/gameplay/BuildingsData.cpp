#include "farm/gameplay/BuildingsData.h"

#include <algorithm>
#include <utility>

#include "Assets.h"
#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/RecordField.h"
#include "farm/gameplay/StringsData.h"

namespace farm {

std::function<std::int32_t(std::int32_t)> BuildingsData::buildingCount;

namespace {

constexpr std::int32_t LAST_ID = BuildingsData::TOTAL_NUM_BUILDINGS - 1;

// Fragment → errand target; the first fragment the key contains decides.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 51> questTargets = {{
    {"small_stone", 15},
    {"big_stone", 16},
    {"mushroom", 17},
    {"bench", 18},
    {"barrel", 19},
    {"scarecrow", 20},
    {"fence", 21},
    {"pavement", 23},
    {"bush", 24},
    {"tree", 25},
    {"chair", 26},
    {"lamp_post", 27},
    {"clover", 28},
    {"wild_flower", 29},
    {"wheelbarrow", 30},
    {"sign", 31},
    {"trash_can", 32},
    {"well", 33},
    {"pickaxe", 34},
    {"shovel", 35},
    {"game_box", 70},
    {"box", 36},
    {"milk_bucket", 42},
    {"bucket", 37},
    {"poison", 38},
    {"dog_house", 39},
    {"dog_food", 40},
    {"hen", 41},
    {"vase", 43},
    {"chicken", 44},
    {"pond", 45},
    {"eggs", 46},
    {"cow", 48},
    {"sheep", 49},
    {"sun_umbrella", 50},
    {"garden", 52},
    {"worker_house", 51},
    {"worker_dorm", 53},
    {"main_house", 54},
    {"shed", 55},
    {"greenhouse_advance", 66},
    {"greenhouse", 57},
    {"seed_storage", 59},
    {"storage", 58},
    {"office", 60},
    {"shop", 61},
    {"product_store", 63},
    {"power_facility", 64},
    {"wc", 65},
    {"bridge", 68},
    {"worker", 69},
}};

constexpr std::array<std::string_view, 12> singleCopyFragments = {
    "game_box",   "pickaxe",       "shovel", "main_house", "greenhouse_advance",
    "greenhouse", "product_store", "shop",   "bridge",     "seed_storage",
    "office",     "worker_dorm"};

constexpr std::array<std::string_view, 6> animatedKeys = {"cow",  "sheep",      "pond",
                                                          "lake", "fountain_1", "fountain_2"};

bool contains(std::string_view key, std::string_view fragment) {
    return key.find(fragment) != std::string_view::npos;
}

std::string upperCase(std::string_view key) {
    std::string out(key);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return out;
}

std::int32_t count(std::int32_t id) {
    return BuildingsData::buildingCount ? BuildingsData::buildingCount(id) : 0;
}

std::int64_t workerHousing() {
    return 2 * std::int64_t{GameStateHolder::numWorkerHouses()} +
           2 * std::int64_t{GameStateHolder::numWorkerRainbowHouses()} +
           6 * std::int64_t{GameStateHolder::numWorkerDorms()};
}

[[noreturn]] void invalidId(std::string_view function, std::int32_t id) {
    throw GameError("invalid building id passed to function: " + std::string(function) + " (id " +
                    std::to_string(id) + ")");
}

// The rules that make a type limited, shared by the availability and the text rules; the
// worker-house level rule differs between the two and stays with each.
enum class Limit { None, Coin, Rainbow, Worker, WorkerHouse, Purchased };

Limit laterLimit(std::int32_t id) {
    const std::string key = BuildingsData::getId(id);
    if (GameStateHolder::currentGoldAmount() < BuildingsData::getBuildingCost(id))
        return Limit::Coin;
    if (GameStateHolder::currentRainbow() < BuildingsData::getBuildingRainbow(id))
        return Limit::Rainbow;
    const std::int64_t workers = GameStateHolder::currentWorkers();
    if (id == static_cast<std::int32_t>(BuildingsData::GARDEN) && workers <= count(id))
        return Limit::Worker;
    if (id == static_cast<std::int32_t>(BuildingsData::WORKER) && workerHousing() <= workers) {
        return Limit::WorkerHouse;
    }
    if (!BuildingsData::isDuplicable(id) && count(id) >= 1)
        return Limit::Purchased;
    if ((contains(key, "upgrade_") || contains(key, "seed_")) &&
        GameStateHolder::getFlag(upperCase(key))) {
        return Limit::Purchased;
    }
    if (key == "gift" && GameStateHolder::prizePurchased())
        return Limit::Purchased;
    return Limit::None;
}

std::u16string levelNeeded(std::int64_t level) {
    return StringsData::fill(StringsData::LEVEL_N_NEEDED, 0,
                             TextCodec::ascii(std::to_string(level)));
}

}  // namespace

const BuildingRecord* BuildingsData::record(std::int32_t id) {
    if (id > LAST_ID)
        throw GameError("no building with id " + std::to_string(id));
    if (id <= 0)
        return nullptr;
    if (id <= NUM_BUILDINGS)
        return &buildingsData[static_cast<std::size_t>(id - 1)];
    return &propsData[static_cast<std::size_t>(id - NUM_BUILDINGS - 1)];
}

std::string BuildingsData::getId(std::int32_t id) {
    const BuildingRecord* r = record(id);
    if (id == 0)
        return "forbidden_area";
    return r ? std::string(r->fileName) : std::string();
}

std::u16string BuildingsData::getBuildingName(std::int32_t id) {
    const BuildingRecord* r = record(id);
    if (id < 0)
        invalidId("getBuildingName", id);
    return r ? std::u16string(r->name) : u"forbiden_area";
}

std::u16string BuildingsData::getBuildingDescription(std::int32_t id) {
    const BuildingRecord* r = record(id);
    if (id == 0)
        return u"forbidden_area";
    return r ? std::u16string(r->description) : std::u16string();
}

std::string BuildingsData::getBuildingTextureName(std::int32_t id) {
    const BuildingRecord* r = record(id);
    if (id < 0)
        throw GameError("invalid building id passed to function: getBuildingTextureName");
    if (r == nullptr)
        return "debug_tile_txt";
    return (id <= NUM_BUILDINGS ? "building_" : "prop_") + std::string(r->fileName) + "_txt";
}

std::string BuildingsData::getBuildingIconTextureName(std::int32_t id) {
    if (id < 0)
        invalidId("getBuildingIconTextureName", id);
    const std::string key = getId(id);
    for (std::string_view fragment : propsIconExceptionList) {
        if (contains(key, fragment))
            return "prop_" + std::string(fragment) + "_icon_txt";
    }
    return getBuildingTextureName(id);
}

Point BuildingsData::getBuildingSize(std::int32_t id) {
    const BuildingRecord* r = record(id);
    if (id == 0)
        return {1, 1};
    return r ? Point{static_cast<double>(r->sizeX), static_cast<double>(r->sizeY)} : Point{0, 0};
}

double BuildingsData::getBuildingBuildTime(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::buildTime);
}

double BuildingsData::getBuildingXP(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::buildXp);
}

double BuildingsData::getBuildingCost(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::gold);
}

double BuildingsData::getBuildingRainbow(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::rainbow);
}

std::int32_t BuildingsData::getBuildingLevelCap(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::levelCap);
}

std::int32_t BuildingsData::getBuildingGoldYieldAmount(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::goldYield);
}

std::int32_t BuildingsData::getBuildingXpYieldAmount(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::xpYeild);
}

std::int32_t BuildingsData::getBuildingXpYieldDuration(std::int32_t id) {
    return fieldOrZero(record(id), &BuildingRecord::yeildDuration);
}

std::int32_t BuildingsData::getBuildingGoldYieldDuration(std::int32_t id) {
    return getBuildingXpYieldDuration(id);
}

Point BuildingsData::getPivot(std::int32_t id) {
    for (std::int32_t each = 0; each <= LAST_ID; ++each) {
        if (getBuildingXpYieldDuration(each) > 0 && getBuildingGoldYieldAmount(each) == 0 &&
            getBuildingXpYieldAmount(each) == 0) {
            throw GameError("error in building yeild data, name: " + getId(each));
        }
    }
    const BuildingRecord* r = record(id);
    const Point image = Assets::imageSize(getBuildingTextureName(id));
    Point pivot{image.x - 32 * getBuildingSize(id).x, image.y};
    if (r != nullptr) {
        pivot.x += r->pivotXfineTune;
        pivot.y += r->pivotYfineTune;
    }
    return pivot;
}

std::int32_t BuildingsData::getQuestId(std::int32_t id) {
    const std::string key = getId(id);
    for (const auto& [fragment, target] : questTargets) {
        if (contains(key, fragment))
            return target;
    }
    return -1;
}

bool BuildingsData::isTraversal(std::int32_t id) {
    const std::string key = getId(id);
    return contains(key, "pavement") || contains(key, "bridge");
}

bool BuildingsData::isDuplicable(std::int32_t id) {
    const std::string key = getId(id);
    return std::none_of(singleCopyFragments.begin(), singleCopyFragments.end(),
                        [&](std::string_view fragment) { return contains(key, fragment); });
}

bool BuildingsData::isRemovable(std::int32_t id) {
    return !contains(getId(id), "worker_house");
}

bool BuildingsData::isAnimated(std::int32_t id) {
    const std::string key = getId(id);
    return std::find(animatedKeys.begin(), animatedKeys.end(), key) != animatedKeys.end();
}

bool BuildingsData::isLimited(std::int32_t id) {
    const std::int64_t level = GameStateHolder::currentLevel();
    if (level < getBuildingLevelCap(id))
        return true;
    // Every kind of worker house counts against the level.
    if (contains(getId(id), "worker_house") && level <= std::int64_t{count(WORKER_HOUSE)} +
                                                            count(WORKER_HOUSE_RED) +
                                                            count(WORKER_HOUSE_BLUE)) {
        return true;
    }
    return laterLimit(id) != Limit::None;
}

std::u16string BuildingsData::getLimitText(std::int32_t id) {
    const std::int64_t level = GameStateHolder::currentLevel();
    if (level < getBuildingLevelCap(id))
        return levelNeeded(getBuildingLevelCap(id));
    // The text names the next level for the plain worker house alone.
    if (id == static_cast<std::int32_t>(WORKER_HOUSE) && level <= count(WORKER_HOUSE)) {
        return levelNeeded(level + 1);
    }
    switch (laterLimit(id)) {
        case Limit::Coin:
            return std::u16string(StringsData::COIN_NEEDED);
        case Limit::Rainbow:
            return std::u16string(StringsData::RAINBOW_NEEDED);
        case Limit::Worker:
            return std::u16string(StringsData::WORKER_NEEDED);
        case Limit::WorkerHouse:
            return std::u16string(StringsData::WORKER_HOUSE_NEEDED);
        case Limit::Purchased:
            return std::u16string(StringsData::ALREADY_PURCHASED);
        case Limit::None:
            break;
    }
    return {};
}

void BuildingsData::reset() {
    buildingCount = nullptr;
}

}  // namespace farm
