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

// The mode that draws a picture holding premultiplied colour (a render target) as `straight`
// draws an ordinary one.
inline platform::BlendMode forPremultipliedSource(platform::BlendMode straight) {
    switch (straight) {
        case platform::BlendMode::Normal:
            return platform::BlendMode::Premultiplied;
        case platform::BlendMode::Add:
            return platform::BlendMode::AddPremultiplied;
        default:
            return straight;
    }
}

}  // namespace scene
