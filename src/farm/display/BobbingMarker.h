#pragma once
// A marker over a building or garden that bobs 24 units down and up for as long as it exists,
// starting after a random delay of up to 0.5 s so that neighbours move out of step.

#include <memory>
#include <string_view>

#include "scene/DelayedCall.h"
#include "scene/Image.h"
#include "scene/Sprite.h"

namespace farm {

class BobbingMarker : public scene::Sprite {
  public:
    static constexpr float OFFSET = 24;
    static constexpr float HALF_SECONDS = 0.5f;

    ~BobbingMarker() override;
    void dispose() override;

    const std::shared_ptr<scene::Image>& picture() const { return picture_; }

  protected:
    // The picture stands above and to the left of the marker's position.
    explicit BobbingMarker(std::string_view pictureName);
    // Adds the picture and schedules the first move; the subclasses' `create` calls it.
    void startBobbing();

  private:
    void move(bool down);

    std::shared_ptr<scene::Image> picture_;
    scene::DelayedCallPtr firstMove_;
};

}  // namespace farm
