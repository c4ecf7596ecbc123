/*
 * Owns the game's overlay and opens and closes every panel, dialog and notice on it. The first
 * call of `instance` creates the shared panels, then the HUD, then lays it out and hooks it up to
 * the game state and the world; later calls return the same object. Panels are static and reused:
 * showing one adds it to the HUD and closing one removes it. The tutorial stage runs through many
 * of these methods, which move it on, show arrows and lock the world's touches. `reset` drops
 * everything, so the next `instance` starts afresh.
 */
#include "farm/hud/HUD.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/GameError.h"
#include "farm/Ground.h"
#include "farm/SaveData.h"
#include "farm/Sounds.h"
#include "farm/WorldCallbacks.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameState.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/HudCallbacks.h"
#include "farm/hud/HudPanels.h"
#include "farm/hud/RootTouchLock.h"
#include "farm/hud/Tap.h"

namespace farm {

std::shared_ptr<HudPanel> HUD::buildMenu;
std::shared_ptr<HUD> HUD::instance_;
bool HUD::constructing_ = false;
std::shared_ptr<Infobox> HUD::infobox_;
std::shared_ptr<HudPanel> HUD::cropsSidebar_;
std::shared_ptr<HudPanel> HUD::infoSidebar_;
std::shared_ptr<scene::Image> HUD::returnButton_;
std::shared_ptr<FullscreenDialog> HUD::dialog_;
std::shared_ptr<LevelUpNotification> HUD::levelUp_;
std::shared_ptr<DeleteBuildingDialog> HUD::deleteDialog_;
std::shared_ptr<CancelDialog> HUD::cancelDialog_;
std::shared_ptr<AvatarMenu> HUD::avatarMenu_;
scene::ButtonPtr HUD::hqButton_;
std::shared_ptr<scene::Image> HUD::buildButton_;

namespace {
constexpr float STAGE_WIDTH = 960;
constexpr float BUILD_BUTTON_WIDTH = 120, BUILD_BUTTON_SINK = 10;
constexpr float INFOBOX_Y = -10, HQ_X = 10, HQ_OVERLAP = 25;
constexpr float ARROW_GAP = 20, ARROW_DROP = 20;
constexpr float CROPS_ARROW_X = 820, CROPS_ARROW_Y = 50;
constexpr float RAINBOW_ARROW_X = 870, RAINBOW_ARROW_MIDDLE = 365;

// Does nothing while there is no ground, so the HUD can be used before a world exists.
void setWorldTouchable(bool touchable) {
    if (Ground* world = FarmGame::ground())
        world->setTouchable(touchable);
}

void setWorldVisible(bool visible) {
    if (Ground* world = FarmGame::ground())
        world->setVisible(visible);
}
}  // namespace

// The flag is raised only while `instance` constructs the object, so a HUD made in any other way
// throws.
HUD::HUD() {
    if (!constructing_)
        throw GameError("Instantiate through the instance static property.");
}

HUD::~HUD() {
    // The delayed call goes through `instance`, so left running it would build a new HUD after
    // this one is gone.
    if (pendingLevelUp_)
        pendingLevelUp_->cancel();
}

const std::shared_ptr<HUD>& HUD::instance() {
    if (instance_)
        return instance_;
    // `infobox_` speaks for the whole set: `createMembers` fills the members together and `reset`
    // clears them together. They must exist before `build`, which positions and adds them.
    if (!infobox_)
        createMembers();
    // Lowers the flag on leaving the block even if construction throws.
    struct Constructing {
        Constructing() { constructing_ = true; }
        ~Constructing() { constructing_ = false; }
    };
    {
        const Constructing during;
        instance_ = std::make_shared<HUD>();
    }
    instance_->build();
    installCallbacks();
    return instance_;
}

void HUD::createMembers() {
    // Read once, so panels keep the height that was current when they were created.
    const double maxY = FarmGame::maxY;
    infobox_ = Infobox::create();
    // A panel made here can be null, which is why the build menu and both sidebars are checked
    // before each use.
    buildMenu = HudPanels::make(HudPanels::buildMenu);
    cropsSidebar_ = HudPanels::make(HudPanels::cropsSidebar);
    infoSidebar_ = HudPanels::make(HudPanels::infoSidebar);
    returnButton_ = scene::Image::create(Assets::getTexture("hud_return_btn"));
    dialog_ = FullscreenDialog::create(maxY);
    levelUp_ = LevelUpNotification::create(maxY);
    deleteDialog_ = DeleteBuildingDialog::create(maxY, [] { exitDeleteDialog(); });
    cancelDialog_ = CancelDialog::create(
        maxY, [] { HudCallbacks::call(HudCallbacks::cancelCurrentCrop); },
        [] { exitCancelDialog(); });
    avatarMenu_ = AvatarMenu::create(maxY);
    hqButton_ = scene::Button::create(Assets::getTexture("hud_hq_txt"));
}

void HUD::build() {
    const auto maxY = static_cast<float>(FarmGame::maxY);
    buildMenuArrow_ = TutorialArrow::create(false);
    cropsArrow_ = TutorialArrow::create(false);
    rainbowArrow_ = TutorialArrow::create(false);

    buildButton_ = scene::Image::create(Assets::getTexture("hud_build_btn_txt"));
    // x is 840, and the lower edge sinks 10 below the visible height: with a height of 640 and a
    // button 110 high, y is 540.
    buildButton_->setPosition(STAGE_WIDTH - BUILD_BUTTON_WIDTH,
                              maxY - buildButton_->height() + BUILD_BUTTON_SINK);
    buildButton_->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                                      [this](scene::TouchEvent& event) {
                                                          if (isTapOn(event, *buildButton_))
                                                              openBuildMenu();
                                                      });
    addChild(buildButton_);
    if (SaveData::isFirstRun() && FarmGame::tutorialStage == 1)
        showBuildMenuArrow();

    if (buildMenu) {
        buildMenu->setVisible(false);
        // Parked just above the stage, where the opening slide starts and the closing one ends.
        buildMenu->setY(-buildMenu->height());
        addChild(buildMenu);
    }

    infobox_->setY(INFOBOX_Y);
    infobox_->update();  // the game state may have been restored before the HUD existed
    addChild(infobox_);

    // Both sidebars take their left edge from the width of the crops sidebar. They are only
    // positioned here and join the HUD when shown.
    const float sidebarX = cropsSidebar_ ? STAGE_WIDTH - cropsSidebar_->width() : 0;
    for (const auto& sidebar : {cropsSidebar_, infoSidebar_})
        if (sidebar)
            sidebar->setPosition(sidebarX, 0);

    // Takes the build button's place exactly, as the two are meant to be swapped for each other.
    // It is not added to the HUD until `showReturnButton`.
    returnButton_->setPosition(buildButton_->x(), buildButton_->y());
    returnButton_->addEventListener<scene::TouchEvent>(scene::Event::TOUCH,
                                                       [this](scene::TouchEvent& event) {
                                                           if (isTapOn(event, *returnButton_))
                                                               onReturn();
                                                       });

    // Tucks the button 25 under the infobox's lower edge: with a background 100 high, y is -10 +
    // 100 - 25 = 65.
    hqButton_->setPosition(HQ_X, infobox_->y() + infobox_->background()->height() - HQ_OVERLAP);
    hqButton_->setVisible(false);
    hqButton_->addEventListener(scene::Event::TRIGGERED, [](scene::Event&) {
        HudCallbacks::call(HudCallbacks::onHqbuttonClick);
    });
    addChild(hqButton_);
}

// The lambdas capture nothing and reach the HUD through static methods, so they do not hold on to
// one particular object.
void HUD::installCallbacks() {
    GameStateHolder::listeners.refresh = [] { updateInfox(); };
    GameStateHolder::listeners.levelUpNotice = [] { showLevelUpNotification(); };
    WorldCallbacks::exitCropsSidebar = [] { exitCropsSidebar(); };
    WorldCallbacks::exitInfoSidebar = [] { exitInfoSidebar(); };
    WorldCallbacks::showInfoSidebar = [](bool crop) { showInfoSidebar(crop); };
    WorldCallbacks::showCropsSidebar = [](bool all) { showCropsSidebar(all); };
    WorldCallbacks::showDeleteDialog = [] { showDeleteDialog(); };
    WorldCallbacks::activateTut10 = [] { activateTut10(); };
}

void HUD::showBuildMenuArrow() {
    buildMenuArrow_->setPosition(buildButton_->x() - ARROW_GAP, buildButton_->y() + ARROW_DROP);
    add(buildMenuArrow_);
}

void HUD::openBuildMenu() {
    const std::int32_t stage = FarmGame::tutorialStage;
    // In these tutorial stages a tap on the build button has no effect, nor has it without a menu.
    if (stage == 3 || stage == 4 || stage == 9 || !buildMenu)
        return;
    Sounds::playEffect(Sounds::OPEN_BUILD_MENU);
    // Opening the menu is the step these stages wait for, so the arrow goes and the stage moves
    // from 1 to 2 or from 5 to 6.
    if (stage == 1 || stage == 5) {
        buildMenuArrow_->removeFromParent();
        FarmGame::tutorialStage = stage + 1;
    }

    // The menu takes no touches until it has landed, and the world none from now on, so a tap
    // during the slide reaches neither.
    buildMenu->setTouchable(false);
    setWorldTouchable(false);
    buildMenu->setVisible(true);
    buildMenu->update(false);

    scene::Juggler& juggler = FarmGame::juggler();
    // A closing slide left running would end by hiding the menu that is now being opened.
    juggler.removeTweens(buildMenu.get());
    buildMenu->setPosition(0, -buildMenu->height());
    juggler.tween(buildMenu, OPEN_SECONDS, scene::Transition::EaseOutBounce)
        ->moveTo(0, 0)
        .onComplete([] {
            // The world is hidden only once the menu has come to rest, because it is still in view
            // during the slide.
            setWorldVisible(false);
            buildMenu->setTouchable(true);
        });
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
}

void HUD::exitBuildMenu() {
    if (!buildMenu)
        return;
    Sounds::playEffect(Sounds::CLOSE_BUILD_MENU);
    // Stays locked until the slide is over, so a tap cannot reopen the menu halfway.
    buildButton_->setTouchable(false);
    setWorldTouchable(true);
    // Must be visible before the slide begins, as the rising menu uncovers it.
    setWorldVisible(true);
    scene::Juggler& juggler = FarmGame::juggler();
    // An opening slide cut short here would otherwise finish by hiding the world again.
    juggler.removeTweens(buildMenu.get());
    juggler.tween(buildMenu, CLOSE_SECONDS, scene::Transition::EaseOut)
        ->moveTo(0, -buildMenu->height())
        .onComplete([] {
            buildMenu->setVisible(false);
            buildButton_->setTouchable(true);
        });
}

// Swaps the return button for the build button and the infobox, and calls off a pending deletion
// before the state goes back to normal.
void HUD::onReturn() {
    Sounds::playEffect(Sounds::BACK);
    showBuildButton();
    showInfobox();
    hideReturnButton();
    if (Ground* world = FarmGame::ground())
        world->cancelBuildingDeletion();
    GameStateHolder::currentGameState = GameState::GameScreenNormal;
}

void HUD::showhqButton() {
    hqButton_->setVisible(true);
}
void HUD::hidehqButton() {
    hqButton_->setVisible(false);
}
void HUD::showBuildButton() {
    buildButton_->setVisible(true);
}
void HUD::hideBuildButton() {
    buildButton_->setVisible(false);
}
void HUD::showInfobox() {
    instance()->add(infobox_);
}
void HUD::hideInfobox() {
    infobox_->removeFromParent();
}
void HUD::showReturnButton() {
    instance()->add(returnButton_);
}
void HUD::hideReturnButton() {
    returnButton_->removeFromParent();
}

// In tutorial stage 4 the arrow comes up as well and the world is locked, so the player has to use
// the sidebar. `exitCropsSidebar` undoes both.
void HUD::showCropsSidebar(bool plantAll) {
    if (!cropsSidebar_)
        return;
    Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
    HUD& hud = *instance();
    hud.add(cropsSidebar_);
    cropsSidebar_->update(plantAll);
    if (FarmGame::tutorialStage == 4) {
        hud.cropsArrow_->setPosition(CROPS_ARROW_X, CROPS_ARROW_Y);
        hud.add(hud.cropsArrow_);
        setWorldTouchable(false);
    }
}

void HUD::exitCropsSidebar() {
    if (!cropsSidebar_)
        return;
    cropsSidebar_->removeFromParent();
    // Closing the sidebar completes stage 4. The world was locked when it opened and has to be
    // released here, or it would stay untouchable.
    if (FarmGame::tutorialStage == 4) {
        instance()->cropsArrow_->removeFromParent();
        FarmGame::tutorialStage = 5;
        setWorldTouchable(true);
    }
}

void HUD::showInfoSidebar(bool crop) {
    if (!infoSidebar_)
        return;
    Sounds::playEffect(Sounds::SELECT_BUILDING_BUILD_MENU);
    instance()->add(infoSidebar_);
    infoSidebar_->update(crop);
}

void HUD::exitInfoSidebar() {
    if (!infoSidebar_)
        return;
    Sounds::playEffect(Sounds::BACK);
    infoSidebar_->removeFromParent();
}

void HUD::showDeleteDialog() {
    instance()->add(deleteDialog_);
}
void HUD::exitDeleteDialog() {
    deleteDialog_->removeFromParent();
}
void HUD::showCancelDialog() {
    instance()->add(cancelDialog_);
}
void HUD::exitCancelDialog() {
    cancelDialog_->removeFromParent();
}

void HUD::updateInfox() {
    if (infobox_)
        infobox_->update();
}

// Without `refresh` the screen returns at the line where it left off and `deadlineSeconds` is
// ignored; with it, the dialogue starts from its first line.
void HUD::showFullscreenDialog(bool refresh, double deadlineSeconds) {
    instance()->add(dialog_);
    if (refresh)
        dialog_->update(deadlineSeconds);
}

// `finished` is true when a completion line was acknowledged and false when the lines simply ran
// out. Only the latter sets off the tutorial steps; the calls at the end run in both cases.
void HUD::exitFullscreenDialog(bool finished) {
    dialog_->removeFromParent();
    Ground* world = FarmGame::ground();
    if (FarmGame::tutorialStage == 3 && !finished && world != nullptr)
        world->activateTut3();
    if (FarmGame::tutorialStage == 5 && !finished && GameStateHolder::currentLevel() == 2) {
        setWorldTouchable(true);
        instance()->activeTut5();
    }
    HudCallbacks::call(HudCallbacks::applyNonDuplicableBuildings);
    // Reported again at each closing, but only from the second worker house on: a count of 1
    // reports nothing.
    if (GameStateHolder::numWorkerHouses() > 1)
        WorldCallbacks::call(WorldCallbacks::buildingBuilt,
                             static_cast<std::int32_t>(BuildingsData::WORKER_HOUSE));
}

void HUD::showLevelUpNotification() {
    Sounds::playEffect(Sounds::LEVEKL_UP_MUSIC);
    // The dialogue keeps its place in the HUD and is merely hidden, until
    // `exitLevelUpNotification` shows it again.
    dialog_->setVisible(false);
    // Runs before the check for a waiting notice, so that one shows the newest level.
    levelUp_->update();
    // A second level reached before the notice shows only renames it: one notice, one reward.
    HUD& hud = *instance();
    if (hud.pendingLevelUp_)
        return;
    hud.pendingLevelUp_ = FarmGame::juggler().delayedCall(
        [] {
            HUD& self = *instance();
            // Cleared before the notice is added, so that a later level can schedule a notice of
            // its own.
            self.pendingLevelUp_.reset();
            self.add(levelUp_);
        },
        LEVEL_UP_DELAY);
}

void HUD::exitLevelUpNotification() {
    levelUp_->removeFromParent();
    RootTouchLock::hold(LEVEL_UP_LOCK, [] {
        dialog_->setVisible(true);
        // Puts the dialogue back only if it is still on the HUD; one closed in the meantime must
        // not reopen. `instance_` is used directly because `instance` would create a HUD if there
        // were none.
        if (instance_ && dialog_->parent() == instance_)
            instance_->add(dialog_);
    });
}

void HUD::showAvatarMenu() {
    instance()->add(avatarMenu_);
}

void HUD::exitAvatarMenu() {
    avatarMenu_->removeFromParent();
    updateInfox();
}

void HUD::activateTut10() {
    HUD& hud = *instance();
    // Centres the arrow on y 365 whatever its height: one 60 high gets y 335.
    hud.rainbowArrow_->setPosition(RAINBOW_ARROW_X,
                                   RAINBOW_ARROW_MIDDLE - hud.rainbowArrow_->height() / 2);
    hud.add(hud.rainbowArrow_);
    // Stays locked until `deactivateTut10`, so the two calls belong together.
    setWorldTouchable(false);
}

void HUD::deactivateTut10() {
    instance()->rainbowArrow_->removeFromParent();
    setWorldTouchable(true);
}

// Does nothing outside stage 5. The world then stays locked while the arrow points at the build
// button; opening the menu moves the stage on to 6.
void HUD::activeTut5() {
    if (FarmGame::tutorialStage != 5)
        return;
    setWorldTouchable(false);
    showBuildMenuArrow();
}

// Cancels the waiting notice first, since its callback would bring a new HUD into being. The HUD
// must also leave its parent, which would otherwise keep it on display after the static pointer is
// dropped.
void HUD::reset() {
    if (instance_) {
        if (instance_->pendingLevelUp_)
            instance_->pendingLevelUp_->cancel();
        instance_->removeFromParent();
    }
    instance_.reset();
    constructing_ = false;
    buildMenu.reset();
    // An empty `infobox_` is what makes the next `instance` create all the members again.
    infobox_.reset();
    cropsSidebar_.reset();
    infoSidebar_.reset();
    returnButton_.reset();
    dialog_.reset();
    levelUp_.reset();
    deleteDialog_.reset();
    cancelDialog_.reset();
    avatarMenu_.reset();
    hqButton_.reset();
    buildButton_.reset();
}

}  // namespace farm
