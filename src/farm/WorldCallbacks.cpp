/*
 * Holds the shared slots, which start empty, and clears them together. After a reset the panels
 * must install their operations again before the world can reach them.
 */
#include "farm/WorldCallbacks.h"

namespace farm {

std::function<void()> WorldCallbacks::exitCropsSidebar;
std::function<void()> WorldCallbacks::exitInfoSidebar;
std::function<void(bool)> WorldCallbacks::showInfoSidebar;
std::function<void(bool)> WorldCallbacks::showCropsSidebar;
std::function<void()> WorldCallbacks::showDeleteDialog;
std::function<void()> WorldCallbacks::activateTut10;
std::function<void(std::int32_t)> WorldCallbacks::buildingBuilt;
std::function<void(std::int32_t)> WorldCallbacks::cropHarvested;
std::function<void(std::uint32_t)> WorldCallbacks::onCharacterClick;
std::function<void()> WorldCallbacks::showRainbowTutorial;

// Each slot needs its line here: one left out would keep its old operation, and whatever that
// captured, past the reset.
void WorldCallbacks::reset() {
    exitCropsSidebar = nullptr;
    exitInfoSidebar = nullptr;
    showInfoSidebar = nullptr;
    showCropsSidebar = nullptr;
    showDeleteDialog = nullptr;
    activateTut10 = nullptr;
    buildingBuilt = nullptr;
    cropHarvested = nullptr;
    onCharacterClick = nullptr;
    showRainbowTutorial = nullptr;
}

}  // namespace farm
