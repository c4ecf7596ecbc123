#pragma once
// A small room: damped feedback combs into all-pass diffusers, with slightly different
// lengths per side so the tail is wide.

#include "Audio.h"

namespace soundgen {

struct RoomSettings {
    double size = 0.8;      // feedback of the combs, 0..1 (longer tail when larger)
    double damping = 0.35;  // how quickly highs die in the tail, 0..1
};

// The reverberated `send`. With `circular`, the input is treated as one period of a loop:
// it runs twice and the second pass is kept, so the tail of the end rings over the start.
Stereo reverberate(const Mono& send, RoomSettings room, bool circular);

}  // namespace soundgen
