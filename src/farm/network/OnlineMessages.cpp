/*
 * Puts server progress and results into the game's yes/no box, with no action behind it. Both ways
 * of showing give up quietly when the game object is gone.
 */
#include "farm/network/OnlineMessages.h"

#include <string>

#include "farm/FarmGame.h"
#include "farm/TextCodec.h"
#include "platform/Services.h"

namespace farm {

void OnlineMessages::showWait() {
    if (!FarmGame::exists())
        return;
    FarmGame::showYesNoDialog(nullptr, std::u16string(WAIT), false, false, WAIT_FONT_SIZE);
}

void OnlineMessages::show(std::u16string_view message) {
    // An answer may come after the game object has gone.
    if (!FarmGame::exists())
        return;
    FarmGame::showYesNoDialog(nullptr, std::u16string(message), false, true, MESSAGE_FONT_SIZE);
}

// Missing resources or a missing text fall back to DONE; either way show makes the check for the
// game object.
void OnlineMessages::showEmbedded(std::string_view name) {
    const text::Resources* resources = platform::services().resources;
    if (resources == nullptr || !resources->contains(name)) {
        show(DONE);
        return;
    }
    show(TextCodec::fromUtf8(resources->text(name)));
}

}  // namespace farm
