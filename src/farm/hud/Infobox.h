#pragma once
// The player's box at the top left: avatar, name, level and its progress, gold, rainbows and
// workers. A tap on the avatar opens the avatar menu.

#include <memory>
#include <string>

#include "farm/hud/ProgressBar.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm {

class Infobox : public scene::Sprite {
  public:
    static constexpr std::string_view NAME_FONT = "Comic Sans MS";

    static std::shared_ptr<Infobox> create();

    // Shows the game state as it is now.
    void update();

    const std::shared_ptr<scene::Image>& background() const { return background_; }
    const std::shared_ptr<scene::Image>& avatar() const { return avatar_; }
    const std::shared_ptr<ProgressBar>& progressBar() const { return progressBar_; }
    const scene::TextFieldPtr& goldLabel() const { return gold_; }
    const scene::TextFieldPtr& rainbowLabel() const { return rainbows_; }
    const scene::TextFieldPtr& workersLabel() const { return workers_; }
    const scene::TextFieldPtr& nameLabel() const { return name_; }
    const scene::TextFieldPtr& levelLabel() const { return level_; }
    const scene::TextFieldPtr& progressLabel() const { return progress_; }

  private:
    void build();
    scene::TextFieldPtr addLabel(float x, float y, float width, std::string font, float size,
                                 scene::HAlign align);

    std::shared_ptr<scene::Image> background_;
    std::shared_ptr<scene::Image> avatar_;
    std::shared_ptr<ProgressBar> progressBar_;
    scene::TextFieldPtr gold_, rainbows_, workers_, name_, level_, progress_;
};

}  // namespace farm
