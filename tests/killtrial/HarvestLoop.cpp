#include "HarvestLoop.h"

namespace killtrial {

namespace {

// The main menu's play answers once the logo splash is over; the farm is ready by the first
// cycle.
constexpr int PLAY_TAP_FRAME = 125;
constexpr int FIRST_CYCLE_FRAME = 270;
// The crop bar has slid in by the second tap; the crops are looked at once a second, so the
// next garden tap comes more than 60 frames after the clock jump, when the crop is ripe.
constexpr int CROP_TAP_AFTER = 14;
constexpr int CLOCK_JUMP_AFTER = 16;
constexpr int CYCLE_FRAMES = 80;
// Past the first crop's 30 s.
constexpr int GROWING_MS = 31000;

void tap(std::string& script, int frame, int x, int y) {
    const std::string at = " 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += "at " + std::to_string(frame) + " touch began" + at;
    script += "at " + std::to_string(frame + 1) + " touch ended" + at;
}

}  // namespace

std::string HarvestLoop::script() const {
    std::string script = "# The main menu's play, then the garden and the first crop.\n";
    tap(script, PLAY_TAP_FRAME, 750, 157);
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const int frame = FIRST_CYCLE_FRAME + cycle * CYCLE_FRAMES;
        tap(script, frame, 495, 221);
        tap(script, frame + CROP_TAP_AFTER, 878, 75);
        script += "at " + std::to_string(frame + CLOCK_JUMP_AFTER) + " clock +" +
                  std::to_string(GROWING_MS) + "\n";
    }
    script += "at " + std::to_string(lastFrame()) + " quit 0\n";
    return script;
}

int HarvestLoop::lastFrame() const {
    return FIRST_CYCLE_FRAME + cycles * CYCLE_FRAMES;
}

}  // namespace killtrial
