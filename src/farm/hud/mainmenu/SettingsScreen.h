#pragma once
// The settings panel the main menu slides down: the sound switch and the buttons for reset,
// support, help, backup and restore, beside the labels of its background picture.

#include <array>
#include <memory>
#include <string_view>

#include "farm/hud/mainmenu/OnOffSwitch.h"
#include "farm/hud/mainmenu/SettingMenuButton.h"
#include "scene/Sprite.h"

namespace farm {

class SettingsScreen : public scene::Sprite {
  public:
    static constexpr std::u16string_view BACKUP_QUESTION =
        u"?kÃ¹¨ ¾Ã¿U ·ILÃTzQ ¾–nq¶ pH kÃÀH¼i Â¶ IÄA";
    static constexpr float BACKUP_QUESTION_SIZE = 25;
    static constexpr std::u16string_view RESTORE_QUESTION =
        u"?kÃ¹¨ ÂMIÄpIM Hn j¼i ¾–nq¶ kÃÀH¼iÂ¶ IÄA";
    static constexpr float RESTORE_QUESTION_SIZE = 28;
    // Told after a reset while the farm runs: the running farm would save itself again.
    static constexpr std::string_view RESTART_MESSAGE = "texts/reset_restart.txt";

    enum ButtonIndex { RESET, SUPPORT, HELP, BACKUP, RESTORE };

    static std::shared_ptr<SettingsScreen> create();

    const std::shared_ptr<OnOffSwitch>& soundSwitch() const { return sound_; }
    const std::shared_ptr<SettingMenuButton>& button(ButtonIndex which) const {
        return buttons_[which];
    }

  private:
    void build();
    static void askReset();
    static void resetConfirmed();
    static void openSupport();
    static void askBackup();
    static void askRestore();

    std::shared_ptr<OnOffSwitch> sound_;
    std::array<std::shared_ptr<SettingMenuButton>, 5> buttons_;
};

}  // namespace farm
