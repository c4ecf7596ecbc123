// A person of the cast drawn whole from their look and a pose, in a design space 260 wide and
// 420 high with the feet on y 412 about x 130. The menu figures, the portraits and the walking
// frames are this one drawing at different scales, so each person looks the same in all.
#pragma once

#include "core/Canvas.h"
#include "world/Cast.h"

namespace artgen {

struct Leg {
    double forward = 0;  // -1..1: where the foot is in the stride
    double lift = 0;     // design units off the ground; one foot is always down when walking
};

enum class Tool { None, Hoe, Can };

struct Pose {
    double facing = 0;  // -1 turned to the left .. 1 to the right
    bool fromBehind = false;
    bool wave = false;    // the right arm raised in greeting
    Leg left, right;      // the viewer's left and right
    double armSwing = 0;  // -1..1, against the legs
    double bob = 0;       // how far the body rises, in design units
    Tool tool = Tool::None;
    double toolPhase = 0;  // 0..1 through the tool's stroke
};

// Draws in the current units (the design space mapped by the caller's transform); the outline
// is 2 units times the canvas's outline scale.
void drawPerson(Canvas& canvas, const Look& look, const Pose& pose);

}  // namespace artgen
