#pragma once
// The info sidebar's growth bar: the info box's bar, taller, with a rounded mask.

#include <memory>

#include "farm/hud/ProgressBar.h"

namespace farm {

class SideBarProgressBar : public ProgressBar {
  public:
    static constexpr float WIDTH = 199, HEIGHT = 16;
    static constexpr Geometry GEOMETRY{WIDTH, HEIGHT, 2, "hud_sidebar_progress_mask_txt", 0};

    static std::shared_ptr<SideBarProgressBar> create();
};

}  // namespace farm
