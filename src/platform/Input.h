#pragma once
// Pointer input as the window reports it, before the scene turns it into touches.

#include <cstdint>

namespace platform {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    std::int64_t id = 0;  // stable for one finger's life; the mouse is one finger
    float x = 0, y = 0;   // device pixels of the drawable area (the letterbox viewport's space)
};

}  // namespace platform
