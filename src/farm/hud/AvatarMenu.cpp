/*
 * Lays out a grid of touch cells over one picture of faces and stores the face the player taps.
 * The create function constructs the menu and then builds it: a tiled pattern at the back, and
 * above it a panel with the frame, cells and buttons, scaled as one. The same test that decides
 * which grid positions have a cell also drives the numbering, so cells and avatar ids stay in
 * step. A tap on a cell stores its id in the game state and closes the menu, the back button only
 * closes it, and the home button hides the farm and opens the main menu.
 */
#include "farm/hud/AvatarMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HUD.h"
#include "farm/hud/HudCallbacks.h"
#include "farm/hud/Tap.h"

namespace farm {

namespace {
constexpr float STAGE_WIDTH = 960;
constexpr float PATTERN_SIZE = 32;

// Of the 7 x 9 = 63 positions, three have no cell, which leaves the 60 that AVATARS states.
// Changing the grid or these exceptions shifts the ids that follow.
bool hasCell(int row, int column) {
    const bool topCorner = row == 0 && (column == 0 || column == AvatarMenu::COLUMNS - 1);
    const bool bottomRight = row == AvatarMenu::ROWS - 1 && column == AvatarMenu::COLUMNS - 1;
    return !topCorner && !bottomRight;
}
}  // namespace

std::shared_ptr<AvatarMenu> AvatarMenu::create(double maxY) {
    auto menu = std::make_shared<AvatarMenu>(maxY);
    menu->build();
    return menu;
}

// Only stores the height; the panel and both buttons stay null until build has run, so menus are
// made through create.
AvatarMenu::AvatarMenu(double maxY) : maxY_(maxY) {}

scene::TexturePtr AvatarMenu::getAvatarTexture(std::int32_t avatarId) {
    const std::int32_t shown = avatarId >= 1 && avatarId <= AVATARS ? avatarId : DEFAULT_AVATAR;
    // The sheet names its textures by plain decimal id, so avatar 7 is the texture "7".
    return Assets::avatarSheet().getTexture(std::to_string(shown));
}

// Counts the cells row by row up to and including this one. Row 0 holds 1 to 7 in columns 1 to 7,
// row 1 starts at 8, and row 6, column 7 is 60.
std::int32_t AvatarMenu::cellNumber(int row, int column) {
    if (row < 0 || row >= ROWS || column < 0 || column >= COLUMNS || !hasCell(row, column))
        return 0;
    std::int32_t number = 0;
    for (int r = 0; r <= row; ++r)
        for (int c = 0; c < COLUMNS && (r < row || c <= column); ++c)
            number += hasCell(r, c) ? 1 : 0;
    return number;
}

void AvatarMenu::build() {
    // Added first so that it lies beneath the panel.
    addPattern();

    panel_ = scene::Sprite::create();
    auto frame = scene::Image::create(Assets::getTexture("hud_avatars_frame_txt"));
    panel_->addChild(frame);
    for (int row = 0; row < ROWS; ++row)
        for (int column = 0; column < COLUMNS; ++column)
            if (hasCell(row, column))
                addCell(row, column);

    // The two empty top corners hold the buttons.
    back_ = scene::Button::create(Assets::getTexture("hud_avatars_back_btn_txt"));
    back_->setPosition(CELL_X, CELL_Y);
    back_->addEventListener(scene::Event::TRIGGERED, [](scene::Event&) { HUD::exitAvatarMenu(); });
    panel_->addChild(back_);
    home_ = scene::Button::create(Assets::getTexture("hud_avatars_home_btn_txt"));
    // The last column starts at 88 + 85 * 8 = 768, in the frame's unscaled units like the cells.
    home_->setPosition(CELL_X + CELL_PITCH * (COLUMNS - 1), CELL_Y);
    home_->addEventListener(scene::Event::TRIGGERED, [](scene::Event&) { goHome(); });
    panel_->addChild(home_);

    // The smaller ratio wins, so the frame fits both ways. A frame of 1200 x 800 with maxY 600
    // gets min(0.8, 0.75) = 0.75, becomes 900 x 600 and sits at x = 30, y = 0.
    const float scale = static_cast<float>(
        std::min(static_cast<double>(STAGE_WIDTH / frame->width()), maxY_ / frame->height()));
    panel_->setScale(scale);
    panel_->setPosition((STAGE_WIDTH - frame->width() * scale) / 2,
                        static_cast<float>((maxY_ - frame->height() * scale) / 2));
    addChild(panel_);
}

void AvatarMenu::addPattern() {
    auto pattern = scene::Sprite::create();
    const auto texture = Assets::getTexture("hud_avatars_pattern_txt");
    const int columns = static_cast<int>(std::ceil(STAGE_WIDTH / PATTERN_SIZE));
    // Rounded up so that no strip stays bare: a height of 650 takes 21 rows, the last running past
    // the edge.
    const int rows = static_cast<int>(std::ceil(maxY_ / PATTERN_SIZE));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto tile = scene::Image::create(texture);
            tile->setPosition(column * PATTERN_SIZE, row * PATTERN_SIZE);
            pattern->addChild(tile);
        }
    }
    pattern->flatten();
    addChild(pattern);
}

void AvatarMenu::addCell(int row, int column) {
    auto cell = scene::Quad::create(CELL_SIZE, CELL_SIZE, 0x000000);
    // Fully transparent, since the face is already part of the frame picture; the quad is there
    // for its touches.
    cell->setAlpha(0);
    cell->setPosition(CELL_X + CELL_PITCH * column, CELL_Y + CELL_PITCH * row);
    const std::int32_t avatarId = cellNumber(row, column);
    cell->setName(std::to_string(avatarId));
    // The listener keeps a plain reference: holding the shared pointer inside the cell's own
    // listener would form a cycle and the cell would never be freed.
    scene::Quad& self = *cell;
    cell->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                              [&self, avatarId](scene::TouchEvent& event) {
                                                  if (isTapOn(event, self))
                                                      choose(avatarId);
                                              });
    panel_->addChild(cell);
}

void AvatarMenu::choose(std::int32_t avatarId) {
    GameStateHolder::avatarId = avatarId;
    // An amount of 0 leaves the experience as it is. The id is stored first, so anything this call
    // updates can read the new one.
    GameStateHolder::addXP(0);
    HUD::exitAvatarMenu();
}

// Without a ground there is nothing to hide, and the main menu is still requested.
void AvatarMenu::goHome() {
    // The menu stays open beneath the main menu, for the player's return to the farm.
    if (Ground* world = FarmGame::ground())
        world->setVisible(false);
    HudCallbacks::call(HudCallbacks::showMainMenu);
}

}  // namespace farm
