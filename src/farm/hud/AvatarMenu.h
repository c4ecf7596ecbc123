#pragma once
// The full-screen choice of the player's picture: sixty faces on one frame picture, with an
// invisible touch cell over each, a back button and a home button.

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

namespace farm {

class AvatarMenu : public scene::Sprite {
  public:
    static constexpr int ROWS = 7, COLUMNS = 9;
    static constexpr float CELL_SIZE = 68, CELL_X = 88, CELL_Y = 65, CELL_PITCH = 85;
    static constexpr std::int32_t AVATARS = 60;
    // Shown for an id outside 1 to 60 (a damaged save).
    static constexpr std::int32_t DEFAULT_AVATAR = 19;

    // Builds the menu for a visible height of `maxY`.
    static std::shared_ptr<AvatarMenu> create(double maxY);
    explicit AvatarMenu(double maxY);

    static scene::TexturePtr getAvatarTexture(std::int32_t avatarId);
    // The avatar id of a cell, 0 for the three positions without one.
    static std::int32_t cellNumber(int row, int column);

    // The frame, its buttons and cells, scaled to fit and centred.
    const std::shared_ptr<scene::Sprite>& panel() const { return panel_; }
    const scene::ButtonPtr& backButton() const { return back_; }
    const scene::ButtonPtr& homeButton() const { return home_; }

  private:
    void build();
    void addPattern();
    void addCell(int row, int column);
    static void choose(std::int32_t avatarId);
    static void goHome();

    double maxY_;
    std::shared_ptr<scene::Sprite> panel_;
    scene::ButtonPtr back_;
    scene::ButtonPtr home_;
};

}  // namespace farm
