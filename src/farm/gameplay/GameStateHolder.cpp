/*
 * Keeps the player's progress in static fields, changes it on request and tells the installed
 * listeners. Gold and XP gains refresh the display and then save, while spending only refreshes.
 * The level is not saved: it follows from XP through the xpPerLevel thresholds, one step at a time
 * in addXP and in a loop after a load. getSaveString and loadFromString share one field order,
 * part of which is set by the namedFlags table, so they must change together.
 */
#include "farm/gameplay/GameStateHolder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "farm/TextNumber.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameplayConsts.h"

namespace farm {

// Fields without an initializer start at zero or false. reset() repeats the starting values given
// here, so a changed default has to be changed in both places.
GameStateHolder::Listeners GameStateHolder::listeners;
std::uint32_t GameStateHolder::extraRainbow;
std::uint32_t GameStateHolder::groundBoundrylevel;
bool GameStateHolder::UPGRADE_FRANKENIA;
bool GameStateHolder::UPGRADE_PAPITAL;
bool GameStateHolder::UPGRADE_CALENDULA;
bool GameStateHolder::UPGRADE_LILIUM;
bool GameStateHolder::UPGRADE_RED_ROSE;
bool GameStateHolder::UPGRADE_HYACINTH;
bool GameStateHolder::UPGRADE_NASTURCJA;
bool GameStateHolder::UPGRADE_GERANIUM;
bool GameStateHolder::UPGRADE_HELIANTHUS;
bool GameStateHolder::UPGRADE_CANINA;
bool GameStateHolder::UPGRADE_TULIPA;
bool GameStateHolder::UPGRADE_ROSEMARY;
bool GameStateHolder::SEED_VIOLET;
bool GameStateHolder::SEED_WHITE_ROSE;
bool GameStateHolder::SEED_GERBERA;
std::int32_t GameStateHolder::avatarId = 19;
std::uint32_t GameStateHolder::currentGameState = GameState::GameScreenNormal;
// No building or crop has the id -1: the lookups in BuildingsData and CropsData return null for
// it.
std::int32_t GameStateHolder::selectedBuildingID = -1;
std::int32_t GameStateHolder::selectedCropID = -1;
double GameStateHolder::currentTimestamp;
std::u16string GameStateHolder::_userName;
std::uint32_t GameStateHolder::_currnetXP = GameplayConsts::INITIAL_XP;
std::int32_t GameStateHolder::_currentGoldAmount = GameplayConsts::INITAIAL_GOLD;
std::uint32_t GameStateHolder::_consumedRainbow;
std::uint32_t GameStateHolder::_rewardRainbow;
std::uint32_t GameStateHolder::_numWorkers = GameplayConsts::INITIAL_WORKERS;
bool GameStateHolder::_prizePurchased;
// Stays between 1 and MAX_LEVEL, which keeps xpPerLevel[_level - 1] inside the table.
std::uint32_t GameStateHolder::_level = 1;
std::uint32_t GameStateHolder::_numWorkerHouses;
std::uint32_t GameStateHolder::_numWorkerRainbowHouses;
std::uint32_t GameStateHolder::_numWorkerDorms;

namespace {

// Ties a flag's name to the address of its static field, so lookup, saving, loading and reset work
// from one table. Inserting or moving an entry shifts the later fields of the save string, and
// existing saves would then load into the wrong flags.
struct NamedFlag {
    std::string_view name;
    bool* flag;
};

// In the order of the save.
const std::array<NamedFlag, 15> namedFlags = {{
    {"UPGRADE_FRANKENIA", &GameStateHolder::UPGRADE_FRANKENIA},
    {"UPGRADE_PAPITAL", &GameStateHolder::UPGRADE_PAPITAL},
    {"UPGRADE_CALENDULA", &GameStateHolder::UPGRADE_CALENDULA},
    {"UPGRADE_LILIUM", &GameStateHolder::UPGRADE_LILIUM},
    {"UPGRADE_RED_ROSE", &GameStateHolder::UPGRADE_RED_ROSE},
    {"UPGRADE_HYACINTH", &GameStateHolder::UPGRADE_HYACINTH},
    {"UPGRADE_NASTURCJA", &GameStateHolder::UPGRADE_NASTURCJA},
    {"UPGRADE_GERANIUM", &GameStateHolder::UPGRADE_GERANIUM},
    {"UPGRADE_HELIANTHUS", &GameStateHolder::UPGRADE_HELIANTHUS},
    {"UPGRADE_CANINA", &GameStateHolder::UPGRADE_CANINA},
    {"UPGRADE_TULIPA", &GameStateHolder::UPGRADE_TULIPA},
    {"UPGRADE_ROSEMARY", &GameStateHolder::UPGRADE_ROSEMARY},
    {"SEED_VIOLET", &GameStateHolder::SEED_VIOLET},
    {"SEED_WHITE_ROSE", &GameStateHolder::SEED_WHITE_ROSE},
    {"SEED_GERBERA", &GameStateHolder::SEED_GERBERA},
}};

bool* findFlag(std::string_view name) {
    for (const auto& entry : namedFlags) {
        if (entry.name == name)
            return entry.flag;
    }
    return nullptr;
}

// The callers add or subtract in 64 bits, so the true result arrives here before it is cut to
// range: 30 - 50 = -20 becomes 0, and a sum above 2147483647 stays at that maximum.
std::int32_t clampedGold(std::int64_t gold) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(gold, 0, std::numeric_limits<std::int32_t>::max()));
}

std::u16string field(std::uint64_t value) {
    return TextCodec::ascii(std::to_string(value)) + u";";
}
std::u16string signedField(std::int64_t value) {
    return TextCodec::ascii(std::to_string(value)) + u";";
}
std::u16string flagField(bool value) {
    return value ? u"true;" : u"false;";
}

// The parts are views into text, which must outlive them. Text after the last separator counts as
// a field even when empty: "a;b;" gives "a", "b" and "".
std::vector<std::u16string_view> splitFields(std::u16string_view text) {
    std::vector<std::u16string_view> fields;
    std::size_t begin = 0;
    for (std::size_t at = text.find(u';'); at != std::u16string_view::npos;
         at = text.find(u';', begin)) {
        fields.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    fields.push_back(text.substr(begin));
    return fields;
}

}  // namespace

void GameStateHolder::spendGold(std::int32_t amount) {
    _currentGoldAmount = clampedGold(std::int64_t{_currentGoldAmount} - amount);
    refresh();
}

void GameStateHolder::adddGold(std::int32_t amount) {
    _currentGoldAmount = clampedGold(std::int64_t{_currentGoldAmount} + amount);
    refreshThenSave();
}

// The balance is worked out, never stored: spending raises the consumed total and leaves the
// sources alone. With reward 4, extra 2 and consumed 3 it is INITIAL_RAINBOW + 3.
std::uint32_t GameStateHolder::currentRainbow() {
    return GameplayConsts::INITIAL_RAINBOW + _rewardRainbow + extraRainbow - _consumedRainbow;
}

void GameStateHolder::spendRainbow(std::int32_t amount) {
    _consumedRainbow += static_cast<std::uint32_t>(amount);
    refresh();
}

void GameStateHolder::adddRainbow(std::int32_t amount) {
    _rewardRainbow += static_cast<std::uint32_t>(amount);
    refresh();
}

// Only names the amount for the current level; crediting it is left to the caller.
std::int32_t GameStateHolder::getLevelRainbow() {
    if (_level >= 1 && _level <= 4)
        return 1;
    if (_level >= 5 && _level <= 14)
        return 4;
    if (_level >= 15 && _level <= 20)
        return 8;
    return 0;
}

// Entry _level is the threshold of the level after the current one: at level 1 it is xpPerLevel[1]
// = 250. At level 20 that index would be past the end, so the last entry is returned.
std::uint32_t GameStateHolder::nextLevelXP() {
    return _level < MAX_LEVEL ? xpPerLevel[_level] : xpPerLevel[MAX_LEVEL - 1];
}

// Measures XP between two thresholds and rounds up: at level 2 with 300 XP, (300 - 250) / (700 -
// 250) is 11.1 percent, shown as 12. The cap of 100 matters because one large gain can carry XP
// past the next threshold while addXP raises a single level.
std::uint32_t GameStateHolder::levelProgress() {
    // The last level has no next threshold: the bar is full.
    if (_level >= MAX_LEVEL)
        return 100;
    const double from = xpPerLevel[_level - 1];
    const double to = xpPerLevel[_level];
    const double p = (static_cast<double>(_currnetXP) - from) / (to - from) * 100;
    return static_cast<std::uint32_t>(std::min(std::ceil(p), 100.0));
}

// From level 1 with 0 XP, a gain of 800 stops at level 2 although level 3 starts at 700; the next
// call makes up the step. A negative amount lowers XP through unsigned wraparound but never lowers
// the level. The level rises before the listeners run, so they already read the new one.
void GameStateHolder::addXP(std::int32_t amount) {
    _currnetXP += static_cast<std::uint32_t>(amount);
    if (_level < MAX_LEVEL && _currnetXP >= xpPerLevel[_level]) {
        ++_level;
        if (amount > 0) {
            if (listeners.levelUpNotice)
                listeners.levelUpNotice();
            if (listeners.levelUpQuests)
                listeners.levelUpQuests(_level);
        }
    }
    refreshThenSave();
}

// The worker count goes up first because addXP saves, and that save must include the new workers.
// XP is granted once per call, however large count is.
void GameStateHolder::addWorker(std::int32_t count) {
    _numWorkers += static_cast<std::uint32_t>(count);
    addXP(static_cast<std::int32_t>(BuildingsData::getBuildingXP(BuildingsData::WORKER)));
    for (std::int32_t i = 0; i < count && listeners.addWalkingWorker; ++i)
        listeners.addWalkingWorker();
    refresh();
}

void GameStateHolder::refresh() {
    if (listeners.refresh)
        listeners.refresh();
}

// The bare throw passes on the original exception, so the caller still learns why the refresh
// failed.
void GameStateHolder::refreshThenSave() {
    try {
        refresh();
    } catch (...) {
        if (listeners.save)
            listeners.save();
        throw;
    }
    if (listeners.save)
        listeners.save();
}

// The three housing counters feed the worker limit in BuildingsData. They are not in the save
// string, and loading leaves them untouched.
void GameStateHolder::addWorkerHouse(std::uint32_t count) {
    _numWorkerHouses += count;
}
void GameStateHolder::addWorkerRainbowHouse(std::uint32_t count) {
    _numWorkerRainbowHouses += count;
}
void GameStateHolder::addWorkerDorm(std::uint32_t count) {
    _numWorkerDorms += count;
}

// loadFromString keeps the level within 0 to 3, but the field is public, so other code that sets
// it must keep that range too.
Point GameStateHolder::getGroundBoundry() {
    switch (groundBoundrylevel) {
        case 0:
            return {2650, 1900};
        case 1:
            return {4000, 2000};
        case 2:
            return {4000, 2300};
        case 3:
            return {6000, 2300};
        default:
            throw GameError("Invalid ground level boundry");
    }
}

bool GameStateHolder::hasFlag(std::string_view name) {
    return findFlag(name) != nullptr;
}

// An unknown name and an unset flag both give false; hasFlag tells them apart, and setFlag throws
// for an unknown name.
bool GameStateHolder::getFlag(std::string_view name) {
    const bool* flag = findFlag(name);
    return flag != nullptr && *flag;
}

void GameStateHolder::setFlag(std::string_view name, bool value) {
    bool* flag = findFlag(name);
    if (flag == nullptr)
        throw GameError("no game state flag named " + std::string(name));
    *flag = value;
}

// Writes 25 fields, each closed by a semicolon: the name, seven numbers, the fifteen flags, the
// prize flag and the avatar.
std::u16string GameStateHolder::getSaveString() {
    std::u16string text = _userName + u";";
    text += field(_currnetXP);
    text += signedField(_currentGoldAmount);
    text += field(_consumedRainbow);
    text += field(extraRainbow);
    text += field(_rewardRainbow);
    text += field(_numWorkers);
    text += field(groundBoundrylevel);
    for (const auto& entry : namedFlags)
        text += flagField(*entry.flag);
    text += flagField(_prizePurchased);
    text += signedField(avatarId);
    return text;
}

// Each take() moves on one field, so the statements below must stay in the order getSaveString
// writes. Past the end it hands out empty text, which lets a short save load: its missing flags
// become false.
void GameStateHolder::loadFromString(std::u16string_view text, std::int32_t startIndex) {
    const auto fields = splitFields(text);
    auto next = static_cast<std::size_t>(std::max(startIndex, 0));
    auto take = [&]() -> std::u16string_view {
        return next < fields.size() ? fields[next++] : (++next, std::u16string_view{});
    };
    auto unsignedNumber = [&] { return TextNumber::toUint32(TextNumber::parse(take())); };

    _userName = std::u16string(take());
    _currnetXP = unsignedNumber();
    // Gold never goes below 0, even when the save says so.
    _currentGoldAmount = std::max(TextNumber::toInt32(TextNumber::parse(take())), 0);
    _consumedRainbow = unsignedNumber();
    extraRainbow = unsignedNumber();
    _rewardRainbow = unsignedNumber();
    _numWorkers = unsignedNumber();
    // A damaged boundary keeps the nearest size the ground knows, so the farm still opens: a
    // negative level is the smallest ground, not a wrapped huge one.
    const double boundary = TextNumber::parse(take());
    // A saved -1 becomes 0, 2 stays 2 and 7 becomes 3.
    groundBoundrylevel = boundary < 0 ? 0u : std::min(TextNumber::toUint32(boundary), 3u);
    for (const auto& entry : namedFlags)
        *entry.flag = take() == u"true";
    _prizePurchased = take() == u"true";
    avatarId = TextNumber::toInt32(TextNumber::parse(take()));
    raiseLevelFromXP();
    refresh();
}

// With 800 XP from level 1 it passes 250 and 700 and stops before 1500, at level 3. It starts from
// the current level and only raises it, so call reset() before loading a save with less progress.
void GameStateHolder::raiseLevelFromXP() {
    while (_level < MAX_LEVEL && _currnetXP >= xpPerLevel[_level])
        ++_level;
}

// Listeners go too, so their owners must install them again; nothing is refreshed or saved here.
void GameStateHolder::reset() {
    listeners = {};
    _userName.clear();
    _currnetXP = GameplayConsts::INITIAL_XP;
    _currentGoldAmount = static_cast<std::int32_t>(GameplayConsts::INITAIAL_GOLD);
    _consumedRainbow = 0;
    extraRainbow = 0;
    _rewardRainbow = 0;
    _numWorkers = GameplayConsts::INITIAL_WORKERS;
    groundBoundrylevel = 0;
    for (const auto& entry : namedFlags)
        *entry.flag = false;
    _prizePurchased = false;
    avatarId = 19;
    _level = 1;
    _numWorkerHouses = 0;
    _numWorkerRainbowHouses = 0;
    _numWorkerDorms = 0;
    currentGameState = GameState::GameScreenNormal;
    selectedBuildingID = -1;
    selectedCropID = -1;
    currentTimestamp = 0;
}

}  // namespace farm
