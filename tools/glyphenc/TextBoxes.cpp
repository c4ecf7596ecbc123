/*
 * Turns a box's height into whole lines, rounding down.
 */
#include "TextBoxes.h"

#include <algorithm>

namespace glyphcode {

int linesThatFit(const TextBox& box, int lineHeight) {
    return std::max(1, lineHeight > 0 ? box.height / lineHeight : 1);
}

}  // namespace glyphcode
