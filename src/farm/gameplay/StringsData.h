#pragma once
// The fixed short texts of the interface, in the game's glyph code; {0} is filled by the caller.

#include <string>
#include <string_view>

namespace farm {

struct StringsData {
    static constexpr std::u16string_view COIN_NEEDED = u"SvÃº ÂÎI¨ Ï¼Q";
    static constexpr std::u16string_view LEVEL_N_NEEDED = u"SwH pIÃº {0} pHoU";
    static constexpr std::u16string_view RAINBOW_NEEDED = u"SwH pIÃº ·Iµ¨ ¸Ã«ºn";
    static constexpr std::u16string_view WORKER_NEEDED = u"SwH pIÃº o¬nI¨";
    static constexpr std::u16string_view WORKER_HOUSE_NEEDED = u"SwH pIÃº o¬nI¨ ¾ºIi";
    static constexpr std::u16string_view SEED_NEEDED = u"SwH pIÃº pmM";
    static constexpr std::u16string_view ALREADY_PURCHASED = u"½k{ ÁnHkÄoi °L¤";
    static constexpr std::u16string_view DELETE_MESSAGE = u"?j¼{ ¥IQ";
    static constexpr std::u16string_view CANCEL_CROP_MESSAGE = u"?j¼{ ¼™²";
    static constexpr std::u16string_view USE_RAINBOW_MESSAGE = u"?j¼{ ½jIŸTwH ·Iµ¨ ¸Ã«ºn";
    // Ships with the game's texts; defined by the generated catalogue tables.
    static const std::u16string_view SUPPORT_TEXT;
    static constexpr std::u16string_view LEVEL_UP_MESSAGE = u"!ÁkÃwn {0} pHoU ¾M";
    static constexpr std::u16string_view QUEST_COMPELETED_MESSAGE = u"!k{ ®Ãµ§U";
    static constexpr std::u16string_view RESET_GAME_MESSAGE = u"?j¼{ ¥IQ ÁpIM nj ·IUSÎozÃQ";
    static constexpr std::u16string_view RESET_GAME_DONE = u"!k{ ¥IQ ·IUSÎozÃQ";

    // Every "{index}" of `text` replaced by `value`.
    static std::u16string fill(std::u16string_view text, int index, std::u16string_view value);
};

}  // namespace farm
