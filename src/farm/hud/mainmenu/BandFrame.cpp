/*
 * Builds a full-screen picture with a coloured band between two border strips; create works out
 * the geometry once and stores the band's top and height for callers.
 */
#include "farm/hud/mainmenu/BandFrame.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "scene/Image.h"
#include "scene/Quad.h"

namespace farm {

std::shared_ptr<BandFrame> BandFrame::create(double share) {
    auto frame = std::make_shared<BandFrame>();
    frame->addChild(scene::Image::create(Assets::getTexture("hud_dialog_fullscreen_txt")));
    const scene::TexturePtr strip = Assets::getTexture("hud_build_border_bottom_txt");
    const float stripHeight = strip->height();
    frame->bandHeight_ = static_cast<float>(share * FarmGame::maxY);
    // Strip, band and strip are centred together: height 600, share 0.5 and strip 50 give a band
    // of 300, top 100 and bandTop_ 150.
    const float top =
        (static_cast<float>(FarmGame::maxY) - frame->bandHeight_ - 2 * stripHeight) / 2;
    frame->bandTop_ = top + stripHeight;

    auto upper = scene::Image::create(strip);
    upper->setScaleY(-1);
    upper->setY(frame->bandTop_);
    frame->addChild(upper);
    auto band = scene::Quad::create(960, frame->bandHeight_, BAND_COLOR);
    band->setY(frame->bandTop_);
    frame->addChild(band);
    auto lower = scene::Image::create(strip);
    lower->setY(frame->bandTop_ + frame->bandHeight_);
    frame->addChild(lower);
    return frame;
}

}  // namespace farm
