/*
 * Builds the menu scene once, in the background picture's own units, then scales it to the visible
 * height. Frame events turn the rays and move the clouds, while juggler tweens swap logo and
 * settings panel and fade to black before play. Pictures come through a static cache that the
 * settings panel's widgets also use, so getTexture must work before any menu exists. The tweens'
 * callbacks can point back at the menu, which is why dispose takes them off the juggler before the
 * scene goes.
 */
#include "farm/hud/mainmenu/MainMenu.h"

#include <numbers>

#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"
#include "farm/hud/EnterNameScreen.h"
#include "platform/Services.h"
#include "scene/Tween.h"

namespace farm {

std::map<std::string, scene::TexturePtr, std::less<>> MainMenu::textures_;
// Weak, so this pointer never keeps a menu alive; instance() turns null once the last owner lets
// go.
std::weak_ptr<MainMenu> MainMenu::instance_;

namespace {

constexpr std::string_view FOLDER = "ui/";
constexpr int RAY_COUNT = 12;
constexpr float RAY_PIVOT_Y = 120;
constexpr float BORDER_INSET = 70;
// Offsets from the background's middle, in menu units.
constexpr float RAYS_X = 360, RAYS_Y = 210;
constexpr float SETTING_BUTTON_X = -460, SETTING_BUTTON_Y = 70;
struct Placed {
    float x, y;
};
constexpr std::array<Placed, 3> CLOUDS = {{{-420, 60}, {260, 130}, {-40, 250}}};
constexpr std::array<std::string_view, 3> CLOUD_NAMES = {"cloud_1_txt", "cloud_2_txt",
                                                         "cloud_3_txt"};
// Sohrab on the left, Gholam in the middle, Bahador on the right.
constexpr std::array<std::pair<std::string_view, float>, 3> CHARACTERS = {
    {{"sohrab_txt", -480}, {"gholam_txt", -120}, {"bahador_txt", 220}}};

scene::ImagePtr untouchableImage(std::string_view name) {
    auto image = scene::Image::create(MainMenu::getTexture(name));
    image->setTouchable(false);
    return image;
}

}  // namespace

// The instance is recorded after build returns, so a picture that fails to load leaves the earlier
// instance in place.
std::shared_ptr<MainMenu> MainMenu::create() {
    auto menu = std::make_shared<MainMenu>();
    menu->build();
    instance_ = menu;
    return menu;
}

std::shared_ptr<MainMenu> MainMenu::instance() {
    return instance_.lock();
}

// The name must be in PICTURES, so a misspelt one throws here; "ray_txt" gives "ui/ray_txt.png".
std::string MainMenu::resourceName(std::string_view name) {
    if (std::find(PICTURES.begin(), PICTURES.end(), name) == PICTURES.end())
        throw GameError("no menu picture named " + std::string(name));
    return std::string(FOLDER) + std::string(name) + ".png";
}

// A cached name returns before any check. Otherwise the name is validated, the PNG decoded and the
// result stored last, so a failure leaves no entry behind.
scene::TexturePtr MainMenu::getTexture(std::string_view name) {
    if (const auto it = textures_.find(name); it != textures_.end())
        return it->second;
    const std::string resource = resourceName(name);
    const text::Resources& resources = *platform::services().resources;
    if (!resources.contains(resource))
        throw GameError("the menu picture " + std::string(name) + " is not embedded");
    const text::Bytes bytes = resources.get(resource);
    auto texture = scene::Texture::fromPng({bytes.begin(), bytes.end()}, std::string(name));
    textures_.emplace(std::string(name), texture);
    return texture;
}

void MainMenu::build() {
    background_ = untouchableImage("background_txt");
    addChild(background_);
    const float width = background_->width();
    const float height = background_->height();
    const float mid = width / 2;

    for (std::size_t i = 0; i < clouds_.size(); ++i) {
        clouds_[i] = untouchableImage(CLOUD_NAMES[i]);
        clouds_[i]->setPosition(mid + CLOUDS[i].x, CLOUDS[i].y);
        addChild(clouds_[i]);
    }
    logo_ = untouchableImage("logo_txt");
    logo_->setPosition(mid - logo_->width() / 2, TOP_Y);
    addChild(logo_);

    settings_ = SettingsScreen::create();
    // Parked wholly above the top edge: a panel 400 high starts at y -400, and onSettingButton
    // later brings it down to TOP_Y.
    settings_->setPosition(mid - settings_->width() / 2, -settings_->height());
    addChild(settings_);

    for (const auto& [name, offset] : CHARACTERS) {
        auto figure = untouchableImage(name);
        figure->setPosition(mid + offset, height - figure->height());
        addChild(figure);
    }

    rays_ = scene::Sprite::create();
    for (int i = 0; i < RAY_COUNT; ++i) {
        auto ray = untouchableImage("ray_txt");
        ray->setPivot(0, RAY_PIVOT_Y);
        // Twelve steps of pi/6, or 30 degrees, close the circle: ray 3 stands at 90 degrees and
        // ray 11 at 330. The shared pivot at the left edge makes them fan out from one point.
        ray->setRotation(static_cast<float>(i * std::numbers::pi / 6));
        rays_->addChild(ray);
    }
    rays_->setPosition(mid + RAYS_X, RAYS_Y);
    rays_->setTouchable(false);
    rays_->flatten();
    addChild(rays_);
    auto glow = untouchableImage("glow_txt");
    glow->setPosition(mid + RAYS_X - glow->width() / 2, RAYS_Y - glow->height() / 2);
    addChild(glow);

    play_ = scene::Button::create(getTexture("btn_play_txt"));
    play_->setPosition(mid + RAYS_X - play_->width() / 2, RAYS_Y - play_->height() / 2);
    play_->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onPlayButton(); });
    addChild(play_);
    setting_ = scene::Button::create(getTexture("btn_setting_txt"));
    setting_->setPosition(mid + SETTING_BUTTON_X, SETTING_BUTTON_Y);
    setting_->addEventListener(scene::Event::TRIGGERED,
                               [this](scene::Event&) { onSettingButton(); });
    addChild(setting_);

    auto top = untouchableImage("border_txt");
    // The flip is around y 0 of the picture, so it reaches upward from BORDER_INSET and leaves at
    // most a 70-unit strip in view.
    top->setScaleY(-1);
    top->setY(BORDER_INSET);
    addChild(top);
    auto bottom = untouchableImage("border_txt");
    bottom->setY(height - BORDER_INSET);
    addChild(bottom);

    // Kept out of the display list until goToGame adds it, so it covers nothing before then.
    blackout_ = scene::Quad::create(width, height, 0x000000);

    // The picture fills the screen's height and is centred across its width.
    const float scale = static_cast<float>(FarmGame::maxY) / height;
    // Pivot and x together pin the picture's middle to 480, the centre of a 960-wide screen,
    // whatever the scale.
    setPivotX(mid);
    setX(480);
    setScale(scale);
    // Screen edges 0 and 960 turned back into menu units for the clouds: with scale 0.5 and mid
    // 1000, min_ is 40 and max_ is 1960.
    min_ = (0 - 480) / scale + mid;
    max_ = (960 - 480) / scale + mid;

    addEventListener(scene::Event::ENTER_FRAME, [this](scene::Event&) { everyFrame(); });
}

// Steps are per frame, not per second, so speed follows the frame rate: at 60 frames a second a
// cloud drifts 6 units each second.
void MainMenu::everyFrame() {
    rays_->setRotation(rays_->rotation() + RAY_TURN);
    for (const auto& cloud : clouds_) {
        cloud->setX(static_cast<float>(
            Utils::cycle(cloud->x() + CLOUD_STEP, min_ - CLOUD_MARGIN, max_ + CLOUD_MARGIN)));
    }
}

// The button stays untouchable from the tap until the second slide ends, so two swaps can't
// overlap. The flag flips at once, before anything has moved.
void MainMenu::onSettingButton() {
    setting_->setTouchable(false);
    scene::Juggler& juggler = FarmGame::juggler();
    const bool show = !settingIsDisplayed;
    settingIsDisplayed = show;
    const scene::DisplayObjectPtr leaving = show ? scene::DisplayObjectPtr(logo_) : settings_;
    const scene::DisplayObjectPtr coming = show ? scene::DisplayObjectPtr(settings_) : logo_;
    auto up = scene::Tween::create(leaving, SLIDE_SECONDS, scene::Transition::EaseInBack);
    up->moveTo(leaving->x(), -leaving->height());
    auto down = scene::Tween::create(coming, SLIDE_SECONDS, scene::Transition::EaseIn);
    // The delay equals the first slide's length, so the newcomer starts when the other is gone:
    // 0.5 seconds up, 0.5 down, one second in all.
    down->moveTo(coming->x(), TOP_Y).setDelay(SLIDE_SECONDS).onComplete([this] {
        setting_->setTouchable(true);
    });
    juggler.add(up);
    juggler.add(down);
}

// The name is asked for when there is neither a save nor a farm in memory; in other cases play
// goes straight to goToGame.
void MainMenu::onPlayButton() {
    // A farm still in its tutorial has no save yet, but its player has a name already.
    if (SaveData::isFirstRun() && FarmGame::ground() == nullptr) {
        FarmGame::instance().addChild(EnterNameScreen::create());
        return;
    }
    goToGame();
}

void MainMenu::goToGame() {
    if (FarmGame::ground() != nullptr) {
        FarmGame::instance().play();
        return;
    }
    // Cleared before the quad joins the menu, since an opaque one would black out the screen at
    // once. Added last, it lies over the whole menu.
    blackout_->setAlpha(0);
    addChild(blackout_);
    auto fade = scene::Tween::create(blackout_, FADE_SECONDS);
    fade->fadeTo(1).onComplete([] { FarmGame::instance().play(); });
    FarmGame::juggler().add(fade);
}

// The slide's callback holds a bare pointer to this menu and the fade's would start play, so their
// tweens must go first. The juggler is reached through the game object, hence the check that it
// exists. Emptying the cache makes the next menu decode its pictures again.
void MainMenu::dispose() {
    if (FarmGame::exists()) {
        scene::Juggler& juggler = FarmGame::juggler();
        juggler.removeTweens(this);
        const std::array<const scene::DisplayObject*, 3> moving = {logo_.get(), settings_.get(),
                                                                   blackout_.get()};
        for (const scene::DisplayObject* object : moving)
            juggler.removeTweens(object);
    }
    Sprite::dispose();
    textures_.clear();
}

// Clears the static state alone; a menu that is still alive is not disposed.
void MainMenu::reset() {
    textures_.clear();
    instance_.reset();
}

}  // namespace farm
