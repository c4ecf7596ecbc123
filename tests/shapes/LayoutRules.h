#pragma once
// What the interface may and may not do on one screen: the checks shape_check runs over a
// scene description.

#include <string>
#include <string_view>
#include <vector>

#include "SceneTable.h"

namespace shapes {

// Text drawn below this share of its font size to fit its box reads as a mistake.
constexpr float MIN_FIT = 0.8f;
// Rectangles that share less than this (in units, either way) only touch.
constexpr float TOUCH = 2;
// The share of a text line's height above and below its letters.
constexpr float LEADING = 0.2f;

// One element as the checks see it.
struct Element {
    enum class Role { Text, Item, Panel };
    Role role = Role::Item;
    const SceneRow* row = nullptr;
    Box box;          // on screen: bounds (ink for text), clipped to the screen
    std::string key;  // texture, or the path's last kind for text and untextured objects
};

// The interface elements of a scene on `screen`, in drawing order: the world (buildings,
// ground, walkers) is left out, except the build tools it carries; a button or progress bar
// is one element with what is inside it.
std::vector<Element> interfaceElements(const std::vector<SceneRow>& rows, const Box& screen);

// One line per fault, naming both elements and their rectangles; also text squeezed below
// MIN_FIT, a backdrop that must fill the screen's height ending above its bottom, and a
// button cut off by the screen's left or right side.
std::vector<std::string> checkLayout(const std::vector<SceneRow>& rows, const Box& screen);
// The overlaps the layout numbers force, each with the numbers that would have to change;
// checkLayout leaves them out.
std::vector<std::string> knownOverlaps(const std::vector<SceneRow>& rows, const Box& screen);

// True when the layouts put `a` and `b` over each other on purpose (a table of pictures, and
// a text wholly on the button or bar drawn under it).
bool overlapIntended(const Element& a, const Element& b);

}  // namespace shapes
