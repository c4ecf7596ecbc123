#pragma once
// A plain-text picture of what a display tree shows, for checks that read a layout instead of
// its pixels: one tab-separated line per visible object, in drawing order.
//
//   order depth path kind texture touchable x y width height ink_x ink_y ink_w ink_h fit text
//
// `path` joins the kinds (and names, as Kind#name) from the described object down; `kind` is
// the object's class; `texture` the picture an image or button shows; x y width height its
// bounds in the space of `space`; the ink rectangle is where a text field's text is drawn
// (the bounds for any other object), `fit` the text's draw scale (1 for other objects) and
// `text` a text field's text in UTF-8, tabs and line breaks escaped.

#include <ostream>
#include <string>

#include "scene/DisplayObject.h"

namespace scene {

// The header line of the description, without its line break.
std::string sceneDescriptionHeader();
// Writes the header and a line for `top` and each visible descendant (an invisible or fully
// transparent object hides its subtree).
void describeScene(DisplayObject& top, const DisplayObject* space, std::ostream& out);

}  // namespace scene
