/*
 * Composes a square building icon from a backing square, the building's picture fitted inside it
 * and, if locked, a lock on top. The finished stack is then flattened.
 */
#include "farm/display/BuildingIcon.h"

#include <algorithm>

#include "Assets.h"
#include "farm/gameplay/BuildingsData.h"

namespace farm {

std::shared_ptr<BuildingIcon> BuildingIcon::create(std::int32_t id, float size, bool background,
                                                   bool locked) {
    auto icon = std::make_shared<BuildingIcon>();
    icon->id_ = id;
    icon->build(size, background, locked);
    return icon;
}

void BuildingIcon::build(float size, bool background, bool locked) {
    auto square = scene::Quad::create(size, size, BACKGROUND_COLOR);
    // The square is added either way and is merely transparent when no background is wanted.
    square->setAlpha(background ? 1.0f : 0.0f);
    addChild(square);

    picture_ =
        scene::Image::create(Assets::getTexture(BuildingsData::getBuildingIconTextureName(id_)));
    // Only shrinks: a 200 by 50 picture in a size of 100 is scaled by 0.5, while a smaller one
    // keeps its size.
    const float longer = std::max(picture_->width(), picture_->height());
    if (longer > size)
        picture_->setScale(size / longer);
    // Centred after scaling, since the scaled width and height count: that picture, now 100 by 25,
    // lands at (0, 37.5).
    picture_->setPosition((size - picture_->width()) / 2, (size - picture_->height()) / 2);
    picture_->setSmoothing(true);
    addChild(picture_);

    // Without this, `lock_` stays unset. The lock is centred at its own size and is not fitted to
    // the icon.
    if (locked) {
        picture_->setAlpha(LOCKED_ALPHA);
        lock_ = scene::Image::create(Assets::getTexture("hud_lock_txt"));
        lock_->setPosition((size - lock_->width()) / 2, (size - lock_->height()) / 2);
        lock_->setAlpha(LOCK_ALPHA);
        lock_->setBlendMode(scene::BlendMode::Multiply);
        addChild(lock_);
    }
    // Must follow the last `addChild` and alpha change, so that the cached picture includes them.
    flatten();
}

}  // namespace farm
