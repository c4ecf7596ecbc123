/*
 * Starts the three panel slots with the makers of the game's own panels and puts those back on
 * reset.
 */
#include "farm/hud/HudPanels.h"

#include "farm/FarmGame.h"
#include "farm/hud/BuildMenu.h"
#include "farm/hud/InfoSidebar.h"
#include "farm/hud/SelectCropSidebar.h"

namespace farm {

namespace {
// The game's own panels; tests put others in their place.
std::shared_ptr<HudPanel> makeBuildMenu() {
    // Read when the HUD asks for the menu, not when the slots are filled at program start, so the
    // current maxY counts.
    return BuildMenu::create(FarmGame::maxY);
}
std::shared_ptr<HudPanel> makeCropsSidebar() {
    return SelectCropSidebar::create(FarmGame::maxY);
}
std::shared_ptr<HudPanel> makeInfoSidebar() {
    return InfoSidebar::create();
}
}  // namespace

HudPanels::Factory HudPanels::buildMenu = makeBuildMenu;
HudPanels::Factory HudPanels::cropsSidebar = makeCropsSidebar;
HudPanels::Factory HudPanels::infoSidebar = makeInfoSidebar;

void HudPanels::reset() {
    buildMenu = makeBuildMenu;
    cropsSidebar = makeCropsSidebar;
    infoSidebar = makeInfoSidebar;
}

}  // namespace farm
