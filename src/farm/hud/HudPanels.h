#pragma once
// Where the HUD finds the makers of its build menu and sidebars: the game's own panels from
// the start (and after a reset), others when a test installs them before the farm is
// entered. A HUD built without one goes without that panel, and every operation on a
// missing panel does nothing.

#include <functional>
#include <memory>

#include "farm/hud/HudPanel.h"

namespace farm {

struct HudPanels {
    using Factory = std::function<std::shared_ptr<HudPanel>()>;

    static Factory buildMenu;
    static Factory cropsSidebar;
    static Factory infoSidebar;

    // What a factory makes, or nullptr when none is installed.
    static std::shared_ptr<HudPanel> make(const Factory& factory) {
        return factory ? factory() : nullptr;
    }

    static void reset();
};

}  // namespace farm
