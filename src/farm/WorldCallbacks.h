#pragma once
// What the farm world asks of the panels above it (the HUD's sidebars and dialogs, the quests,
// the tutorial). Those install their operations here when they are built; a call whose
// operation nobody installed does nothing, so the world runs on its own in tests and tools.

#include <cstdint>
#include <functional>

#include "farm/InstalledCalls.h"

namespace farm {

struct WorldCallbacks : InstalledCalls {
    static std::function<void()> exitCropsSidebar;
    static std::function<void()> exitInfoSidebar;
    // True: a crop's progress; false: a building's.
    static std::function<void(bool crop)> showInfoSidebar;
    // True: the choice plants every empty garden; false: the selected one.
    static std::function<void(bool allGardens)> showCropsSidebar;
    static std::function<void()> showDeleteDialog;
    static std::function<void()> activateTut10;
    // `QuestManger` `buildingBuilt`, with the finished type.
    static std::function<void(std::int32_t typeId)> buildingBuilt;
    // `QuestManger` `cropHarvested`, with the harvested crop.
    static std::function<void(std::int32_t cropId)> cropHarvested;
    // `QuestManger` `onCharacterClick`, with the tapped character's id.
    static std::function<void(std::uint32_t characterId)> onCharacterClick;
    // Puts the rainbow tutorial dialog on top of the game.
    static std::function<void()> showRainbowTutorial;

    static void reset();
};

}  // namespace farm
