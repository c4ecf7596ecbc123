/*
 * Runs the inherited `build` with a geometry of its own.
 */
#include "farm/hud/SideBarProgressBar.h"

namespace farm {

std::shared_ptr<SideBarProgressBar> SideBarProgressBar::create() {
    auto bar = std::make_shared<SideBarProgressBar>();
    // `GEOMETRY` is this class's member, which hides the base's.
    bar->build(GEOMETRY);
    return bar;
}

}  // namespace farm
