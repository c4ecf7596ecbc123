#pragma once
// What the HUD asks of the parts of the game that come after it: the quests, the figures
// walking on the farm, the crops and the main menu. Each owner installs its operation when it
// is built; a call nobody installed does nothing.

#include <cstdint>
#include <functional>

#include "farm/InstalledCalls.h"

namespace farm {

struct HudCallbacks : InstalledCalls {
    // `QuestManger` `onHqbuttonClick`.
    static std::function<void()> onHqbuttonClick;
    // `QuestManger` `applyNonDuplicableBuildings`.
    static std::function<void()> applyNonDuplicableBuildings;
    // Makes the walking figure of a named character visible on the farm.
    static std::function<void(std::uint32_t character)> showCharacter;
    // The ground's `cancelCurrentCrop`.
    static std::function<void()> cancelCurrentCrop;
    // Creates a new main menu, keeps it as the root's `mainMenu` and adds it on top.
    static std::function<void()> showMainMenu;

    static void reset();
};

}  // namespace farm
