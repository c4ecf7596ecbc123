#include "farm/hud/HudPanels.h"

namespace farm {

HudPanels::Factory HudPanels::buildMenu;
HudPanels::Factory HudPanels::cropsSidebar;
HudPanels::Factory HudPanels::infoSidebar;

void HudPanels::reset() {
    buildMenu = nullptr;
    cropsSidebar = nullptr;
    infoSidebar = nullptr;
}

}  // namespace farm
