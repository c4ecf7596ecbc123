/*
 * Builds the screen from a black quad of the full size with a left-aligned label laid over it.
 */
#include "farm/display/Loading.h"

#include "Assets.h"
#include "scene/Quad.h"
#include "scene/TextField.h"

namespace farm {

std::shared_ptr<Loading> Loading::create(double maxY) {
    auto screen = std::make_shared<Loading>();
    const auto height = static_cast<float>(maxY);
    screen->addChild(scene::Quad::create(960, height, 0x000000));
    auto label = scene::TextField::create(200, 50, std::u16string(TEXT),
                                          std::string(Assets::FONT_NAME), 30, 0xFFFFFF);
    label->setHAlign(scene::HAlign::Left);
    label->setVAlign(scene::VAlign::Bottom);
    // With maxY 640 the 50-high label starts at y 590, so its bottom edge meets the screen's.
    label->setPosition(10, height - 50);
    screen->addChild(label);
    return screen;
}

}  // namespace farm
