#pragma once
// The yellow outline of a tapped building's footprint, drawn upward from its anchor point.

#include <cstdint>
#include <memory>

#include "scene/Sprite.h"

namespace farm {

class SelectionOutline : public scene::Sprite {
  public:
    static constexpr std::uint32_t color = 0xFFFF00;
    static constexpr float thickness = 5;
    // One cell edge on screen: 32 across and 16 down.
    static constexpr float unitWidth = 35.777f;

    static std::shared_ptr<SelectionOutline> create(std::int32_t w, std::int32_t h) {
        auto outline = std::make_shared<SelectionOutline>();
        outline->construct(w, h);
        return outline;
    }

    // A footprint of w cells along the columns and h along the rows.
    void construct(std::int32_t w, std::int32_t h);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
};

}  // namespace farm
