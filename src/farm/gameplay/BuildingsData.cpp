/*
 * Looks up catalogue entries by type id and decides whether the player may buy a type now. The
 * getters go through record(), which picks one of two tables, and settle for themselves what an id
 * without an entry gives. isLimited and getLimitText apply their level rules first and then share
 * laterLimit, which weighs the player's gold, rainbows, workers and flags in GameStateHolder
 * against the number already built. That number comes from the buildingCount callback.
 */
#include "farm/gameplay/BuildingsData.h"

#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/RecordField.h"
#include "farm/gameplay/StringsData.h"

namespace farm {

std::function<std::int32_t(std::int32_t)> BuildingsData::buildingCount;

namespace {

constexpr std::int32_t LAST_ID = BuildingsData::TOTAL_NUM_BUILDINGS - 1;

// Calling an empty std::function throws, so this test lets the purchase rules run before a counter
// is installed.
std::int32_t count(std::int32_t id) {
    return BuildingsData::buildingCount ? BuildingsData::buildingCount(id) : 0;
}

// Widened to 64 bits before multiplying, so large counters cannot wrap. One house, one rainbow
// house and one dorm give 2 + 2 + 6 = 10.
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

// The first rule that applies decides, so the order here is the order of reasons the player sees:
// a type both too dear and already bought reports Coin. r is null for ids without an entry, hence
// the tests before its fields are read.
Limit laterLimit(std::int32_t id, const BuildingRecord* r) {
    if (GameStateHolder::currentGoldAmount() < BuildingsData::getBuildingCost(id))
        return Limit::Coin;
    if (GameStateHolder::currentRainbow() < BuildingsData::getBuildingRainbow(id))
        return Limit::Rainbow;
    // Each garden needs a worker: with 3 workers a third garden passes (3 <= 2 is false) and a
    // fourth is refused (3 <= 3).
    const std::int64_t workers = GameStateHolder::currentWorkers();
    if (id == static_cast<std::int32_t>(BuildingsData::GARDEN) && workers <= count(id))
        return Limit::Worker;
    // A new worker needs a free place: with housing for 8, the eighth worker passes (8 <= 7 is
    // false) and a ninth is refused.
    if (id == static_cast<std::int32_t>(BuildingsData::WORKER) && workerHousing() <= workers) {
        return Limit::WorkerHouse;
    }
    if (!BuildingsData::isDuplicable(id) && count(id) >= 1)
        return Limit::Purchased;
    if (r != nullptr && !r->purchaseFlag.empty() && GameStateHolder::getFlag(r->purchaseFlag))
        return Limit::Purchased;
    if (r != nullptr && r->fileName == "gift" && GameStateHolder::prizePurchased())
        return Limit::Purchased;
    return Limit::None;
}

std::u16string levelNeeded(std::int64_t level) {
    return StringsData::fill(StringsData::LEVEL_N_NEEDED, 0,
                             TextCodec::ascii(std::to_string(level)));
}

}  // namespace

// Ids run through both tables without a gap: 39 is the last entry of buildingsData, 40 the first
// of propsData and 156 its last, at index 156 - 39 - 1 = 116. Zero and negative ids give null
// instead of throwing, and each caller decides what that means.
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

// An id that is too large already fails in record(); negative ids throw here, and 0 gets a fixed
// name.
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
    return r ? std::string(r->textureName) : "debug_tile_txt";
}

std::string BuildingsData::getBuildingIconTextureName(std::int32_t id) {
    const BuildingRecord* r = record(id);
    if (id < 0)
        invalidId("getBuildingIconTextureName", id);
    return r ? std::string(r->iconTextureName) : "debug_tile_txt";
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

// Takes 32 units off the picture's width for each unit of sizeX, then adds the entry's fine
// tuning. A picture of 128 by 160 with sizeX 2 gives (128 - 64, 160) = (64, 160) before tuning.
Point BuildingsData::getPivot(std::int32_t id, Point pictureSize) {
    const BuildingRecord* r = record(id);
    Point pivot{pictureSize.x - 32 * getBuildingSize(id).x, pictureSize.y};
    if (r != nullptr) {
        pivot.x += r->pivotXfineTune;
        pivot.y += r->pivotYfineTune;
    }
    return pivot;
}

std::int32_t BuildingsData::getQuestId(std::int32_t id) {
    const BuildingRecord* r = record(id);
    return r ? r->questId : -1;
}

bool BuildingsData::isTraversal(std::int32_t id) {
    const BuildingRecord* r = record(id);
    return r != nullptr && r->traversal;
}

// Ids without an entry count as duplicable, so laterLimit does not apply the one-off rule to them.
bool BuildingsData::isDuplicable(std::int32_t id) {
    const BuildingRecord* r = record(id);
    return r == nullptr || r->duplicable;
}

bool BuildingsData::isRemovable(std::int32_t id) {
    const BuildingRecord* r = record(id);
    return r == nullptr || r->removable;
}

bool BuildingsData::isAnimated(std::int32_t id) {
    const BuildingRecord* r = record(id);
    return r != nullptr && r->animated;
}

WorkerHousing BuildingsData::getWorkerHousing(std::int32_t id) {
    const BuildingRecord* r = record(id);
    return r ? r->housing : WorkerHousing::None;
}

// A level equal to the number of houses already refuses: at level 3, two plain houses and a red
// one block another. Use this result, not an empty getLimitText, to tell whether a type may be
// bought, because the two count houses differently.
bool BuildingsData::isLimited(std::int32_t id) {
    const BuildingRecord* r = record(id);
    const std::int64_t level = GameStateHolder::currentLevel();
    if (level < getBuildingLevelCap(id))
        return true;
    // Every kind of worker house counts against the level.
    if (getWorkerHousing(id) == WorkerHousing::House && level <= std::int64_t{count(WORKER_HOUSE)} +
                                                                     count(WORKER_HOUSE_RED) +
                                                                     count(WORKER_HOUSE_BLUE)) {
        return true;
    }
    return laterLimit(id, r) != Limit::None;
}

std::u16string BuildingsData::getLimitText(std::int32_t id) {
    const BuildingRecord* r = record(id);
    const std::int64_t level = GameStateHolder::currentLevel();
    // Reaching the cap is enough: cap 5 refuses level 4 and admits level 5.
    if (level < getBuildingLevelCap(id))
        return levelNeeded(getBuildingLevelCap(id));
    // The text names the next level for the plain worker house alone.
    if (id == static_cast<std::int32_t>(WORKER_HOUSE) && level <= count(WORKER_HOUSE)) {
        // At level 3 with three plain houses the text asks for level 4, where 4 <= 3 no longer
        // holds.
        return levelNeeded(level + 1);
    }
    switch (laterLimit(id, r)) {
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

// From here on count() reports 0 for every type until a new counter is installed.
void BuildingsData::reset() {
    buildingCount = nullptr;
}

}  // namespace farm
