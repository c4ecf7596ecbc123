/*
 * Lays out the ground once, from back to front: grass, random tufts, river, then bushes, each
 * drawn over what was added before. Tufts and bushes refuse touches, so a tap on them can reach
 * the grass. Kinds and tuft positions come from the platform's random source, and the result is
 * flattened at the end.
 */
#include "farm/display/Background.h"

#include <string>

#include "Assets.h"
#include "farm/Consts.h"
#include "farm/display/River.h"
#include "platform/Services.h"
#include "scene/Image.h"

namespace farm {

namespace {

double random() {
    return platform::services().random->next();
}

scene::ImagePtr scenery(const std::string& name) {
    auto image = scene::Image::create(Assets::getTexture(name));
    image->setTouchable(false);
    return image;
}

}  // namespace

Background::Background()
    : grass_(scene::Quad::create(static_cast<float>(Consts::GROUND_WIDTH),
                                 static_cast<float>(Consts::GROUND_HEIGHT), GRASS_COLOR)) {}

std::shared_ptr<Background> Background::create() {
    auto ground = std::make_shared<Background>();
    ground->build();
    return ground;
}

void Background::build() {
    addChild(grass_);
    for (int i = 0; i < TUFTS; ++i) {
        // Drawn in this order: the kind, then x, then y.
        const int kind = static_cast<int>(random() * 3 + 1);
        const double x = random() * Consts::GROUND_WIDTH;
        const double y = random() * Consts::GROUND_HEIGHT;
        auto tuft = scenery("back_grass_" + std::to_string(kind));
        tuft->setPosition(static_cast<float>(x), static_cast<float>(y));
        addChild(tuft);
    }
    auto river = River::create();
    river->setX(RIVER_X);
    addChild(river);
    for (int i = 0; i < BUSHES; ++i) {
        // One draw per bush, giving kinds 1 to 4.
        const int kind = static_cast<int>(random() * 4 + 1);
        auto bush = scenery("back_bush_" + std::to_string(kind));
        // Bushes stand 200 apart, from x = -100 to 5900. Subtracting each one's own height lines
        // up their lower edges with the bottom of the ground.
        bush->setPosition(static_cast<float>(i * 200 - 100),
                          static_cast<float>(Consts::GROUND_HEIGHT) - bush->height());
        addChild(bush);
    }
    // Comes last so that the cached picture holds every child.
    flatten();
}

}  // namespace farm
