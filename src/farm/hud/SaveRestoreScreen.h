#pragma once
// The list of the device's backups on the band frame: one slot per backup showing its age, in
// columns of three centred on the screen, and a back button. A tap on a slot downloads that
// backup; the screen stays open until the back button.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Button.h"
#include "scene/Sprite.h"

namespace farm {

class SaveRestoreScreen : public scene::Sprite {
  public:
    static constexpr std::u16string_view AGO = u"yÃQ ";
    static constexpr float SLOT_FONT_SIZE = 25;
    static constexpr float COLUMN_STEP = 200, ROW_STEP = 100;
    static constexpr std::size_t ROWS = 3;
    static constexpr float BACK_Y = 80, BACK_MARGIN = 10;

    static std::shared_ptr<SaveRestoreScreen> create();

    // Replaces the slots by those of the list answer (see SaveList); ages are counted from
    // the clock's current second.
    void update(std::string_view listAnswer);

    const scene::ButtonPtr& backButton() const { return back_; }
    const std::vector<scene::ButtonPtr>& slots() const { return slots_; }
    // The save id of each slot, in the slots' order.
    const std::vector<std::string>& saveIds() const { return saveIds_; }
    // The slots' holder: the block of slots, centred on the screen.
    const std::shared_ptr<scene::Sprite>& slotBlock() const { return block_; }

  private:
    void build();

    scene::ButtonPtr back_;
    std::shared_ptr<scene::Sprite> block_;
    std::vector<scene::ButtonPtr> slots_;
    std::vector<std::string> saveIds_;
};

}  // namespace farm
