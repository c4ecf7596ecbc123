#pragma once
// What the yes/no box tells the player while the game talks to its server: the wait notice
// that only an answer closes, and the messages a tap on the box closes.

#include <string_view>

namespace farm {

struct OnlineMessages {
    static constexpr std::u16string_view WAIT = u"!kÃºIµM oÊT¹¶";
    static constexpr float WAIT_FONT_SIZE = 45;
    static constexpr std::u16string_view DONE = u"!j¼M qÃ¶A SÃ£Î¼¶ RIÃ±µ–";
    // The server answered, but not with what was asked for.
    static constexpr std::u16string_view FAILED = u"!¾–nq¶ ½oÃil nj I‰i";
    static constexpr std::u16string_view NO_CONNECTION = u"!‡ILUnH ÁnHo¤oM nj I‰i";
    static constexpr std::u16string_view NO_BACKUPS = u"!RI–°ŠH SÎIÄnj nj I‰i";
    static constexpr float MESSAGE_FONT_SIZE = 30;
    // A restore while the farm runs: the restored farm shows at the next start.
    static constexpr std::string_view RESTART_TO_SEE = "texts/restore_restart.txt";

    // Each replaces whatever the box showed; without the game object nothing shows.
    static void showWait();
    static void show(std::u16string_view message);
    // The embedded text `name`; DONE when the build has none.
    static void showEmbedded(std::string_view name);
};

}  // namespace farm
