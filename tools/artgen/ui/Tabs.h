// The build menu's tabs: drawn unselected into the top border and selected as the overlays,
// from one routine so an overlay covers its baked tab exactly.
#pragma once

#include "ui/Kit.h"

namespace artgen::ui {

struct Tab {
    double x, y, w, h;  // in the top border's coordinates
    Picto picto;
};

// Border x = stage x + 50: the markers stand at stage (404, 87), (554, 87) and (690, 84).
inline const Tab TABS[3] = {{454, 87, 82, 100, Picto::House},
                            {604, 87, 82, 100, Picto::Flower},
                            {740, 84, 82, 103, Picto::Rainbow}};

// Draws the tab with its top-left corner at (ox, oy).
void drawTab(Canvas& c, const Tab& tab, double ox, double oy, bool selected);

}  // namespace artgen::ui
