#pragma once
// The game's introduction on the first run; a tap anywhere enters the farm. Taps after the
// first are ignored, so the farm is entered once.

#include <memory>
#include <string_view>

#include "scene/Sprite.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace farm {

class StoryScreen : public scene::Sprite {
  public:
    static constexpr std::string_view TEXT = "texts/story.txt";
    static constexpr float REMOVE_SECONDS = 1;

    static std::shared_ptr<StoryScreen> create();

    const scene::TextFieldPtr& story() const { return story_; }

  private:
    void build();
    void onTouch(scene::TouchEvent& event);

    scene::TextFieldPtr story_;
    bool tapped_ = false;
};

}  // namespace farm
