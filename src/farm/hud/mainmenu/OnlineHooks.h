#pragma once
// What the menus need of the online services: the server's address and the two flows the
// settings panel starts after its question. The online code installs the flows; a flow
// nobody installed does nothing.

#include <functional>
#include <string>

namespace farm {

struct OnlineHooks {
    static constexpr std::string_view DEFAULT_BASE_ADDRESS = "http://127.0.0.1:8417/";
    static constexpr std::string_view FEED_PATH = "game/update_feed.php";

    // Scheme, host and a final "/"; alone it is the game's web site.
    static std::string baseAddress;
    // The site's address as the support screen shows it.
    static std::string siteAddress;

    // `Utils` `uploadSave`: the backup after the player said yes.
    static std::function<void()> uploadSave;
    // The restore after the player said yes: the wait message and the list request.
    static std::function<void()> restoreSave;

    static void reset();
};

}  // namespace farm
