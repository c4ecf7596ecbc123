#pragma once
// The player's progress (gold, XP and level, rainbows, workers, bought upgrades and seeds) and
// the selection of the game screen. Every change of gold or XP goes through here.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "farm/Point.h"

namespace farm {

class GameStateHolder {
  public:
    // Entry i is the XP at which level i + 1 is reached.
    static constexpr std::array<std::uint32_t, 20> xpPerLevel = {
        0,     250,    700,    1500,   3100,   5900,   10700,  18800,  31800,  52300,
        82300, 125300, 185300, 265300, 361300, 473300, 607300, 761300, 931300, 1131300};
    static constexpr std::uint32_t MAX_LEVEL = 20;

    static std::int32_t currentGoldAmount() { return _currentGoldAmount; }
    static void spendGold(std::int32_t amount);
    static void adddGold(std::int32_t amount);

    static std::uint32_t currentRainbow();
    static void spendRainbow(std::int32_t amount);
    static void adddRainbow(std::int32_t amount);
    static std::int32_t getLevelRainbow();

    static std::uint32_t currentXP() { return _currnetXP; }
    static std::uint32_t currentLevel() { return _level; }
    static std::uint32_t nextLevelXP();
    static std::uint32_t levelProgress();
    // One level at most per call; a level reached by a gain announces itself.
    static void addXP(std::int32_t amount);

    static std::uint32_t currentWorkers() { return _numWorkers; }
    static void addWorker(std::int32_t count);
    static std::uint32_t numWorkerHouses() { return _numWorkerHouses; }
    static std::uint32_t numWorkerRainbowHouses() { return _numWorkerRainbowHouses; }
    static std::uint32_t numWorkerDorms() { return _numWorkerDorms; }
    static void addWorkerHouse(std::uint32_t count = 1);
    static void addWorkerRainbowHouse(std::uint32_t count = 1);
    static void addWorkerDorm(std::uint32_t count = 1);

    static const std::u16string& userName() { return _userName; }
    static void setUserName(std::u16string name) { _userName = std::move(name); }
    static bool prizePurchased() { return _prizePurchased; }
    static void setPrizePurchased(bool value) { _prizePurchased = value; }

    // Width and height of the playable ground in world units.
    static Point getGroundBoundry();

    // The upgrade and seed flags by their names ("UPGRADE_TULIPA"); false for a name with no flag.
    static bool hasFlag(std::string_view name);
    static bool getFlag(std::string_view name);
    static void setFlag(std::string_view name, bool value);

    static std::u16string getSaveString();
    // Reads the persistent fields from `startIndex` on; damaged fields read as zeros.
    static void loadFromString(std::u16string_view text, std::int32_t startIndex);

    static void reset();

    // Who hears of progress. Each is installed by its owner (the HUD, the save, the quests,
    // the ground) and does nothing until then, so a restore before the farm exists refreshes
    // nothing.
    struct Listeners {
        std::function<void()> refresh;        // the info box
        std::function<void()> save;           // the save file
        std::function<void()> levelUpNotice;  // the level-up notice
        std::function<void(std::uint32_t level)> levelUpQuests;
        std::function<void()> addWalkingWorker;  // one more worker walking on the farm
    };
    static Listeners listeners;

    static std::uint32_t extraRainbow;
    static std::uint32_t groundBoundrylevel;
    static bool UPGRADE_FRANKENIA;
    static bool UPGRADE_PAPITAL;
    static bool UPGRADE_CALENDULA;
    static bool UPGRADE_LILIUM;
    static bool UPGRADE_RED_ROSE;
    static bool UPGRADE_HYACINTH;
    static bool UPGRADE_NASTURCJA;
    static bool UPGRADE_GERANIUM;
    static bool UPGRADE_HELIANTHUS;
    static bool UPGRADE_CANINA;
    static bool UPGRADE_TULIPA;
    static bool UPGRADE_ROSEMARY;
    static bool SEED_VIOLET;
    static bool SEED_WHITE_ROSE;
    static bool SEED_GERBERA;
    static std::int32_t avatarId;

    static std::uint32_t currentGameState;
    static std::int32_t selectedBuildingID;
    static std::int32_t selectedCropID;
    static double currentTimestamp;

  private:
    static void raiseLevelFromXP();
    static void refresh();
    // A refresh that fails still saves: the error is raised after the save is on its way.
    static void refreshThenSave();

    static std::u16string _userName;
    static std::uint32_t _currnetXP;
    static std::int32_t _currentGoldAmount;
    static std::uint32_t _consumedRainbow;
    static std::uint32_t _rewardRainbow;
    static std::uint32_t _numWorkers;
    static bool _prizePurchased;
    static std::uint32_t _level;
    static std::uint32_t _numWorkerHouses;
    static std::uint32_t _numWorkerRainbowHouses;
    static std::uint32_t _numWorkerDorms;
};

}  // namespace farm
