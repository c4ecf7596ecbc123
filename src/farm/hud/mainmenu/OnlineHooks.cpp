/*
 * Holds the shared addresses and flow callbacks that menus read when needed; reset restores the
 * default address and empties both callbacks.
 */
#include "farm/hud/mainmenu/OnlineHooks.h"

namespace farm {

std::string OnlineHooks::baseAddress(DEFAULT_BASE_ADDRESS);
std::string OnlineHooks::siteAddress(DEFAULT_BASE_ADDRESS);
std::function<void()> OnlineHooks::uploadSave;
std::function<void()> OnlineHooks::restoreSave;

void OnlineHooks::reset() {
    baseAddress = DEFAULT_BASE_ADDRESS;
    siteAddress = DEFAULT_BASE_ADDRESS;
    uploadSave = nullptr;
    restoreSave = nullptr;
}

}  // namespace farm
