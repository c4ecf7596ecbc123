#pragma once
// A panel the HUD shows over the farm and refills each time it is shown: the build menu and
// the two sidebars. What they hold is their own; the HUD opens and closes them.

#include "scene/Sprite.h"

namespace farm {

class HudPanel : public scene::Sprite {
  public:
    // The crop sidebar reads the flag as "plant every empty garden", the info sidebar as "a
    // crop, not a building"; the build menu has no use for it.
    virtual void update(bool flag) = 0;
};

}  // namespace farm
