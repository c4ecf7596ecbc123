/*
 * Gives the HUD's five hooks their storage, empty at program start, and empties them again on
 * reset, which drops the old closures and whatever they captured.
 */
#include "farm/hud/HudCallbacks.h"

namespace farm {

std::function<void()> HudCallbacks::onHqbuttonClick;
std::function<void()> HudCallbacks::applyNonDuplicableBuildings;
std::function<void(std::uint32_t)> HudCallbacks::showCharacter;
std::function<void()> HudCallbacks::cancelCurrentCrop;
std::function<void()> HudCallbacks::showMainMenu;

void HudCallbacks::reset() {
    onHqbuttonClick = nullptr;
    applyNonDuplicableBuildings = nullptr;
    showCharacter = nullptr;
    cancelCurrentCrop = nullptr;
    showMainMenu = nullptr;
}

}  // namespace farm
