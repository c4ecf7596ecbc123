#pragma once
// How a display object's pixels meet what is already drawn; Auto takes the parent's mode.

#include <cstdint>

#include "platform/Painter.h"

namespace scene {

enum class BlendMode : std::uint8_t { Auto, Normal, Multiply, Add };

inline platform::BlendMode resolveBlend(BlendMode own, platform::BlendMode inherited) {
    switch (own) {
        case BlendMode::Normal:
            return platform::BlendMode::Normal;
        case BlendMode::Multiply:
            return platform::BlendMode::Multiply;
        case BlendMode::Add:
            return platform::BlendMode::Add;
        case BlendMode::Auto:
            break;
    }
    return inherited;
}

}  // namespace scene
