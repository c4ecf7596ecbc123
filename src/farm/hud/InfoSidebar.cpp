/*
 * Shows how far a crop or building has come and lets the player finish it for rainbows or, for a
 * crop, ask to throw it away. A call to update fills the picture and name from the selection in
 * GameStateHolder and starts a tween that redraws the progress. The figures are worked out from
 * the clock and the start time, so the tween only sets the pace and the end. The countdown's end,
 * a cancel tap and an affordable rainbow tap all close the sidebar through the HUD.
 */
#include "farm/hud/InfoSidebar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/Ground.h"
#include "farm/Sounds.h"
#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/GameplayConsts.h"
#include "farm/gameplay/StringsData.h"
#include "farm/hud/HUD.h"
#include "farm/hud/Tap.h"
#include "platform/Services.h"

namespace farm {

namespace {

// The time label starts 30 above the bar but is 35 high, so its box, from 282 to 317, reaches 5
// into the bar at 312.
constexpr float LABEL_HEIGHT = 35, TIME_RISE = 30, NAME_GAP = 5, RAINBOW_LABEL_DROP = 17;
constexpr float TIME_SIZE = 22, PERCENT_SIZE = 16, NAME_SIZE = 30, RAINBOW_SIZE = 23;

double nowMs() {
    return platform::services().clock->nowMs();
}

// The share of `seconds` that has passed since `start`; a clock set back counts as none.
double shareDone(double start, double seconds) {
    // No duration counts as finished, which also keeps the division below away from zero.
    if (seconds <= 0)
        return 1;
    // Clock and start are in milliseconds, the duration in seconds: start 10000, now 40000 and 60
    // seconds give 30 / 60 = 0.5. Past the end the share stays at 1.
    return std::clamp((nowMs() - start) / 1000 / seconds, 0.0, 1.0);
}

scene::TextFieldPtr label(float width, float height, float size, bool bold) {
    auto field = scene::TextField::create(width, height, {}, std::string(Assets::FONT_NAME), size,
                                          0x000000, bold);
    // Labels lie over the rainbow button and the bar; being untouchable, they leave a tap to what
    // is under them.
    field->setTouchable(false);
    return field;
}

}  // namespace

std::shared_ptr<InfoSidebar> InfoSidebar::create() {
    auto sidebar = std::make_shared<InfoSidebar>();
    sidebar->build();
    return sidebar;
}

void InfoSidebar::build() {
    background_ = scene::Image::create(Assets::getTexture("hud_sidebar_back_txt"));
    addChild(background_);

    rainbow_ = scene::Image::create(Assets::getTexture("hud_sidebar_rainbow_btn_txt"));
    rainbow_->setPosition(RAINBOW_CROP_X, BUTTON_Y);
    rainbow_->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [this](scene::TouchEvent& e) { onRainbowTouch(e); });
    addChild(rainbow_);
    rainbowLabel_ = label(rainbow_->width(), rainbow_->height(), RAINBOW_SIZE, true);
    rainbowLabel_->setText(TextCodec::ascii(std::to_string(GameplayConsts::INSTANT_GROW_RAINBOW)));
    rainbowLabel_->setPosition(rainbow_->x(), rainbow_->y() + RAINBOW_LABEL_DROP);
    addChild(rainbowLabel_);

    cancel_ = scene::Image::create(Assets::getTexture("hud_cancel_btn_txt"));
    cancel_->setPosition(PICTURE_X, BUTTON_Y);
    cancel_->addEventListener<scene::TouchEvent>(
        scene::Event::TOUCH, [this](scene::TouchEvent& e) { onCancelTouch(e); });
    addChild(cancel_);

    // The frankenia icon only gives the image a texture to begin with; showPicture replaces it on
    // each update.
    picture_ = scene::Image::create(
        Assets::getTexture(CropsData::getCropIconTextureName(CropsData::FRANKENIA)));
    picture_->setPosition(PICTURE_X, PICTURE_Y);
    addChild(picture_);

    bar_ = SideBarProgressBar::create();
    bar_->setPosition(BAR_X, BAR_Y);
    addChild(bar_);
    time_ = label(SideBarProgressBar::WIDTH, LABEL_HEIGHT, TIME_SIZE, true);
    time_->setText(u"00:00:00");
    time_->setPosition(BAR_X, BAR_Y - TIME_RISE);
    addChild(time_);
    percent_ = label(SideBarProgressBar::WIDTH, SideBarProgressBar::HEIGHT, PERCENT_SIZE, true);
    percent_->setPosition(BAR_X, BAR_Y);
    addChild(percent_);
    // Gets no y here, because showPicture places it under a picture whose height varies.
    name_ = label(SideBarProgressBar::WIDTH, LABEL_HEIGHT, NAME_SIZE, false);
    name_->setX(PICTURE_X);
    addChild(name_);

    // However the HUD closes the sidebar, its countdown stops with it: a countdown left
    // running would close the sidebar when it is opened again for something else.
    addEventListener(scene::Event::REMOVED, [this](scene::Event& event) {
        // The removal of a child, such as the cancel button in showPicture, must not stop the
        // countdown, hence the check of the target.
        if (event.target() == this)
            disposeTween();
    });
}

// The old countdown must go first, since its callbacks hold the previous start and duration and
// would draw over the new ones. The sidebar has to be owned by a shared_ptr, as create makes it,
// or shared_from_this fails.
void InfoSidebar::update(bool crop) {
    cropMode = crop;
    disposeTween();
    showPicture(crop);
    const double start = GameStateHolder::currentTimestamp;
    const double seconds =
        crop ? CropsData::getCropGrothTime(GameStateHolder::selectedCropID)
             : BuildingsData::getBuildingBuildTime(GameStateHolder::selectedBuildingID);
    // Draws once at once, without waiting for the tween; the percent label is left alone until the
    // tween's first update.
    showProgress(start, seconds, false);
    // A crop of 100 seconds started 40 seconds ago leaves 60 for the tween. One already overdue
    // gives a negative number, raised to 0 below.
    const double left = seconds - (nowMs() - start) / 1000;
    progressTween_ =
        FarmGame::juggler().tween(std::static_pointer_cast<InfoSidebar>(shared_from_this()),
                                  static_cast<float>(std::max(left, 0.0)));
    progressTween_->onUpdate([this, start, seconds] { showProgress(start, seconds, true); })
        .onComplete([this] { onCountdownEnd(); });
}

void InfoSidebar::showPicture(bool crop) {
    const std::string texture =
        crop ? CropsData::getCropIconTextureName(GameStateHolder::selectedCropID)
             : BuildingsData::getBuildingTextureName(GameStateHolder::selectedBuildingID);
    picture_->setTexture(Assets::getTexture(texture));
    picture_->readjustSize();
    // An earlier building may have left the picture shrunk. Without this, width and height below
    // would be the scaled ones and the new factor would come out wrong.
    picture_->setScale(1);
    if (crop) {
        picture_->setPosition(PICTURE_X, PICTURE_Y);
        name_->setText(CropsData::getCropName(GameStateHolder::selectedCropID));
        // Puts the button back after a building took it off the sidebar.
        addChild(cancel_);
        rainbow_->setX(RAINBOW_CROP_X);
    } else {
        // Larger pictures shrink to the box and smaller ones keep their size; both are centred.
        // One of 400 by 300 gets scale 0.5, becomes 200 by 150 and lands at x 87 + 100 - 100 = 87,
        // y 15 + 100 - 75 = 40.
        const float larger = std::max(picture_->width(), picture_->height());
        if (larger > PICTURE_BOX)
            picture_->setScale(PICTURE_BOX / larger);
        picture_->setPosition(PICTURE_X + PICTURE_BOX / 2 - picture_->width() / 2,
                              PICTURE_Y + PICTURE_BOX / 2 - picture_->height() / 2);
        name_->setText(BuildingsData::getBuildingName(GameStateHolder::selectedBuildingID));
        cancel_->removeFromParent();
        rainbow_->setX(RAINBOW_BUILDING_MIDDLE - rainbow_->width() / 2);
    }
    // The label was made as wide as the button, so the same x keeps them aligned in both modes.
    rainbowLabel_->setX(rainbow_->x());
    // Comes last because it needs the picture's final place and scale: for y 40 and height 150 the
    // name goes to 195.
    name_->setY(picture_->y() + picture_->height() + NAME_GAP);
}

// Bar, time and percent come from one share, so they agree. With 200 seconds and a share of 0.25,
// the bar gets 25 and the time text 150 seconds. The percent is rounded up: 0.001 shows as 1%, and
// 100% appears shortly before the end.
void InfoSidebar::showProgress(double start, double seconds, bool withPercent) {
    const double done = shareDone(start, seconds);
    bar_->setProgress(done * 100);
    time_->setText(Utils::timeSecToString(seconds * (1 - done), false));
    if (withPercent)
        percent_->setText(
            TextCodec::ascii(std::to_string(static_cast<int>(std::ceil(done * 100)))) + u"%");
}

// The handle is dropped before the sidebar closes, so that disposeTween, run by the closing, does
// not hand the finished tween to the juggler again.
void InfoSidebar::onCountdownEnd() {
    progressTween_.reset();
    HUD::exitInfoSidebar();
    // The tutorial's last step waits on this sidebar: closed by time, it must not keep the
    // farm locked.
    if (FarmGame::tutorialStage == 10)
        HUD::deactivateTut10();
}

// May be called repeatedly: closing by a button runs it directly and again through the removal
// listener, when the handle is already null.
void InfoSidebar::disposeTween() {
    scene::Juggler& juggler = FarmGame::juggler();
    if (progressTween_)
        juggler.remove(progressTween_.get());
    progressTween_.reset();
    juggler.removeTweens(this);
}

// Does nothing before tutorial stage 11. The crop is not thrown away here; the tap only opens the
// cancel dialog and closes the sidebar.
void InfoSidebar::onCancelTouch(scene::TouchEvent& event) {
    if (!isTapOn(event, *cancel_) || FarmGame::tutorialStage < 11)
        return;
    Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
    if (cropMode)
        HUD::showCancelDialog();
    disposeTween();
    HUD::exitInfoSidebar();
}

void InfoSidebar::onRainbowTouch(scene::TouchEvent& event) {
    if (!isTapOn(event, *rainbow_))
        return;
    // Before the balance test: a player without rainbows must still leave the tutorial.
    if (FarmGame::tutorialStage == 10) {
        FarmGame::tutorialStage = 11;
        HUD::deactivateTut10();
        // A "no" to the rainbow gains nothing, so nothing else would save the tutorial's end.
        GameStateHolder::addXP(0);
    }
    // Too few rainbows: the sidebar stays open and goes on counting.
    if (GameStateHolder::currentRainbow() < GameplayConsts::INSTANT_GROW_RAINBOW)
        return;
    Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
    // Copied because the answer comes after the sidebar has closed, and cropMode may have changed
    // by then.
    const bool crop = cropMode;
    FarmGame::showYesNoDialog(
        [crop] {
            Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
            // Checked again, as the balance may have dropped while the question was open.
            if (GameStateHolder::currentRainbow() < GameplayConsts::INSTANT_GROW_RAINBOW)
                return;
            // Without a ground nothing is finished, so nothing is paid.
            Ground* ground = FarmGame::ground();
            const bool done = ground != nullptr && (crop ? ground->growCurrentCropInstantly()
                                                         : ground->buildCurrentBuildingInstantly());
            // Only what was finished is paid: it may have finished while the question was open.
            if (done) {
                GameStateHolder::spendRainbow(
                    static_cast<std::int32_t>(GameplayConsts::INSTANT_GROW_RAINBOW));
                GameStateHolder::addXP(0);
            }
        },
        std::u16string(StringsData::USE_RAINBOW_MESSAGE));
    // The sidebar closes once the question is asked, whatever the answer will be.
    disposeTween();
    HUD::exitInfoSidebar();
}

}  // namespace farm
