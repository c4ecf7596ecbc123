#pragma once
// The label each kind of game text is shown in: font size, weight and the room it has.

#include <array>

namespace glyphcode {

struct TextBox {
    int fontSize = 20;
    bool bold = false;
    int width = 0;
    int height = 0;  // room for lines; a one-line label may be a little lower than a line
};

// At least one line: single-line labels are laid out slightly lower than the font's line.
int linesThatFit(const TextBox& box, int lineHeight);

namespace boxes {

inline constexpr TextBox CROP_NAME{20, true, 100, 30};
inline constexpr TextBox BUILDING_NAME{25, false, 300, 30};
inline constexpr TextBox BUILDING_DESCRIPTION{20, false, 660, 30};
inline constexpr TextBox SUPPORT{30, false, 400, 60};
inline constexpr TextBox GIFT{25, true, 400, 60};
inline constexpr TextBox YES_NO_MESSAGE{30, false, 400, 60};
// As wide as the stage; the band is 0.4 of the visible height, 216 on a 16:9 screen.
inline constexpr TextBox STORY{23, true, 960, 216};
// The guide's sections sit in one column; each may run only to where the next one starts.
inline constexpr std::array<TextBox, 7> GUIDE_SECTIONS{{{20, true, 700, 150},
                                                        {20, true, 700, 165},
                                                        {20, true, 700, 135},
                                                        {20, true, 700, 180},
                                                        {20, true, 700, 150},
                                                        {20, true, 700, 150},
                                                        {20, true, 700, 150}}};

}  // namespace boxes

}  // namespace glyphcode
