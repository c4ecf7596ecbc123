#pragma once
// The input script each killed run plays on the saved farm the tutorial leaves (16:9, root
// units): into the farm from the main menu, then the garden tapped, the first crop's slot of
// the crop bar tapped and the clock moved past its growing time, again and again. Whatever the
// garden holds at the start (empty, or a crop ripened while the game was not running), this
// alternates planting and harvesting, and every harvest's gain is a save.

#include <string>

namespace killtrial {

struct HarvestLoop {
    int cycles = 8;

    std::string script() const;
    // The frame after the script's last command: the run quits there.
    int lastFrame() const;
};

}  // namespace killtrial
