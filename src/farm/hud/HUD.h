#pragma once
// The overlay above the farm: the info box, the build, return and HQ buttons, and every
// in-game panel. Panels open and close only through its operations, which also do the work
// tied to them: sounds, touch locks on the world, tutorial steps and quest re-checks.

#include <cstdint>
#include <memory>

#include "farm/display/TutorialArrow.h"
#include "farm/hud/AvatarMenu.h"
#include "farm/hud/CancelDialog.h"
#include "farm/hud/DeleteBuildingDialog.h"
#include "farm/hud/FullscreenDialog.h"
#include "farm/hud/HudPanel.h"
#include "farm/hud/Infobox.h"
#include "farm/hud/LevelUpNotification.h"
#include "scene/Button.h"
#include "scene/DelayedCall.h"
#include "scene/Image.h"
#include "scene/Sprite.h"

namespace farm {

class HUD : public scene::Sprite {
  public:
    static constexpr float OPEN_SECONDS = 1.5f, CLOSE_SECONDS = 0.8f;
    static constexpr float LEVEL_UP_DELAY = 1, LEVEL_UP_LOCK = 1;

    // Refuses to be built other than through `instance`.
    HUD();
    ~HUD() override;

    // The HUD, built on first use.
    static const std::shared_ptr<HUD>& instance();
    static bool exists() { return instance_ != nullptr; }

    static void exitBuildMenu();
    static void showhqButton();
    static void hidehqButton();
    static void showBuildButton();
    static void hideBuildButton();
    static void showInfobox();
    static void hideInfobox();
    static void showReturnButton();
    static void hideReturnButton();
    static void showCropsSidebar(bool plantAll = false);
    static void exitCropsSidebar();
    static void showInfoSidebar(bool crop = true);
    static void exitInfoSidebar();
    static void showDeleteDialog();
    static void exitDeleteDialog();
    static void showCancelDialog();
    static void exitCancelDialog();
    static void updateInfox();
    static void showFullscreenDialog(bool refresh = true, double deadlineSeconds = 0);
    static void exitFullscreenDialog(bool finished);
    static void showLevelUpNotification();
    static void exitLevelUpNotification();
    static void showAvatarMenu();
    static void exitAvatarMenu();
    static void activateTut10();
    static void deactivateTut10();
    void activeTut5();

    // Public: the build menu's carousels refresh its texts. nullptr when the HUD was built
    // without one.
    static std::shared_ptr<HudPanel> buildMenu;

    static const std::shared_ptr<Infobox>& infobox() { return infobox_; }
    static const std::shared_ptr<HudPanel>& cropsSidebar() { return cropsSidebar_; }
    static const std::shared_ptr<HudPanel>& infoSidebar() { return infoSidebar_; }
    static const std::shared_ptr<scene::Image>& returnButton() { return returnButton_; }
    static const std::shared_ptr<FullscreenDialog>& fullscreenDialog() { return dialog_; }
    static const std::shared_ptr<LevelUpNotification>& levelUpNotification() { return levelUp_; }
    static const std::shared_ptr<DeleteBuildingDialog>& deleteDialog() { return deleteDialog_; }
    static const std::shared_ptr<CancelDialog>& cancelDialog() { return cancelDialog_; }
    static const std::shared_ptr<AvatarMenu>& avatarMenu() { return avatarMenu_; }
    static const scene::ButtonPtr& hqButton() { return hqButton_; }
    static const std::shared_ptr<scene::Image>& buildButton() { return buildButton_; }

    const std::shared_ptr<TutorialArrow>& openBuildMenuArrow() const { return buildMenuArrow_; }
    const std::shared_ptr<TutorialArrow>& cropsSidebarArrow() const { return cropsArrow_; }
    const std::shared_ptr<TutorialArrow>& useRainbowArrow() const { return rainbowArrow_; }

    static void reset();

  private:
    static void createMembers();
    void build();
    void openBuildMenu();
    void onReturn();
    // Adds a panel on top, or moves it there.
    void add(const std::shared_ptr<scene::DisplayObject>& panel) { addChild(panel); }
    void showBuildMenuArrow();
    static void installCallbacks();

    std::shared_ptr<TutorialArrow> buildMenuArrow_;
    std::shared_ptr<TutorialArrow> cropsArrow_;
    std::shared_ptr<TutorialArrow> rainbowArrow_;
    // The level-up notice waiting to be shown; one at a time.
    scene::DelayedCallPtr pendingLevelUp_;

    static std::shared_ptr<HUD> instance_;
    static bool constructing_;
    static std::shared_ptr<Infobox> infobox_;
    static std::shared_ptr<HudPanel> cropsSidebar_;
    static std::shared_ptr<HudPanel> infoSidebar_;
    static std::shared_ptr<scene::Image> returnButton_;
    static std::shared_ptr<FullscreenDialog> dialog_;
    static std::shared_ptr<LevelUpNotification> levelUp_;
    static std::shared_ptr<DeleteBuildingDialog> deleteDialog_;
    static std::shared_ptr<CancelDialog> cancelDialog_;
    static std::shared_ptr<AvatarMenu> avatarMenu_;
    static scene::ButtonPtr hqButton_;
    static std::shared_ptr<scene::Image> buildButton_;
};

}  // namespace farm
