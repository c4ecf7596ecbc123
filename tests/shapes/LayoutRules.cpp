/*
 * Turns the rows of a scene description into rectangles on the screen and reports, as lines of
 * text, where they break the layout rules. interfaceElements decides which rows count, gives each
 * a role and a clipped box, and keeps the rows' order. forEachOverlap pairs those elements and
 * calls back for each pair that visibly shares area; checkLayout and knownOverlaps both listen to
 * it and use the tables to tell faults from accepted overlaps. Elements point into the caller's
 * rows, so the rows must stay in place while elements are in use.
 */
#include "LayoutRules.h"

#include <algorithm>
#include <array>
#include <functional>
#include <sstream>

namespace shapes {

namespace {

// Backdrops, frames and plates: pictures made to have other elements on them.
constexpr std::array PANELS = {
    "hud_infobox_txt",
    "hud_avatar_back",
    "hud_sidebar_back_txt",
    "hud_sidebar_crop_info_txt",
    "hud_sidebar_crop_name_txt",
    "hud_dialog_fullscreen_txt",
    "hud_dialog_bar_txt",
    "hud_dialog_bar_border_txt",
    "hud_question_box_txt",
    "hud_build_border_top_txt",
    "hud_build_border_bottom_txt",
    "hud_level_up_nitification_txt",
    "hud_text_input_back_txt",
    "hud_avatars_frame_txt",
    "hud_avatars_pattern_txt",
    "background_txt",
    "border_txt",
    "ray_txt",
    "glow_txt",
    "setting_back_txt",
    // The main menu's scenery: clouds and the standing figures.
    "cloud_1_txt",
    "cloud_2_txt",
    "cloud_3_txt",
    "sohrab_txt",
    "bahador_txt",
    "gholam_txt",
};

// Backdrops that must reach the screen's bottom, whatever its height.
constexpr std::array FULL_HEIGHT = {"hud_dialog_fullscreen_txt", "hud_sidebar_back_txt"};

// Objects drawn as one piece: what is inside them is laid out by them.
constexpr std::array WHOLE = {"Button", "ProgressBar", "SideBarProgressBar"};

// `a` and `b` are patterns for matches(), and listed() tries them both ways round, so their order
// in an entry does not matter. knownOverlaps prints `why`; in INTENDED it tells the reader of the
// table why the entry is there.
struct Intended {
    std::string_view a, b;
    std::string_view why;
};

// "text@X" is a text field with X in its path; "X*" any texture beginning with X; otherwise
// a texture by its whole name.
constexpr std::array INTENDED = {
    Intended{"hud_coin_txt", "text@AmountNotification",
             "the amount's digits stand on the coin's lower half"},
    Intended{"hud_xp_txt", "text@AmountNotification",
             "the amount's digits stand on the star's lower half"},
    Intended{"hud_lock_txt", "crops_*", "the padlock is multiplied over a locked crop"},
    Intended{"hud_lock_txt", "building_*", "the padlock is multiplied over a locked building"},
    Intended{"hud_lock_txt", "prop_*", "the padlock is multiplied over a locked prop"},
    Intended{"btn_on_txt", "btn_off_txt", "a pressed settings button's lit look fades in over it"},
    Intended{"hud_arrow_txt", "building_*", "the carousel's centre arrows point into the icon"},
    Intended{"hud_arrow_txt", "prop_*", "the carousel's centre arrows point into the icon"},
    Intended{"text@CartsCarousel", "crops_*", "a locked crop's level is written across its icon"},
};

// Overlaps the layout numbers force: each is printed as known, not counted as a fault, with
// the numbers that would have to change. The tutorial arrow is placed to fit its gap at rest,
// but bobs 24 units away from what it points at.
constexpr std::array KNOWN = {
    Intended{"hud_arrow_txt", "text@CartsCarousel",
             "the crop-sidebar arrow at (820, 50), 44 x 40 and bobbing to x 752, lies on the "
             "first crop's XP label (stage x 755-795, y 60-90): clearing it needs the arrow's "
             "y at most 20 or at least 90, or the label column left of x 728"},
};

// Gives the last path step without anything from '#' on: "G/HUD/Image#2" becomes "Image". A path
// without a slash is taken as one step, and a step without '#' stays as it is.
std::string_view lastStep(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    std::string_view step = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return step.substr(0, step.find('#'));
}

// True when an ancestor in the path is a WHOLE object. Only steps followed by a slash are
// compared, so "G/Dialog/Button/Image" is inside one, while "G/Dialog/Button" is not and stays in
// the checks as a single element.
bool insideWhole(std::string_view path) {
    // Every step but the last.
    std::size_t start = 0;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = path.find('/', start)) {
        std::string_view step = path.substr(start, slash - start);
        // Cuts from '#' on, so that "Button#2" still compares equal to "Button".
        step = step.substr(0, step.find('#'));
        if (std::find(WHOLE.begin(), WHOLE.end(), step) != WHOLE.end())
            return true;
    }
    return false;
}

// Both slashes are part of the search, so the row that ends in "Ground" is not itself counted as
// world, only what lies below it. A BuildToolBox step anywhere in the path brings the row back
// into the interface.
bool inWorld(std::string_view path) {
    return path.find("/Ground/") != std::string_view::npos &&
           path.find("/BuildToolBox") == std::string_view::npos;
}

// The 5 is the length of "text@". Texture patterns are refused for text elements before any
// comparison, so a text can only be named through its path.
bool matches(std::string_view pattern, const Element& e) {
    if (pattern.starts_with("text@")) {
        return e.role == Element::Role::Text &&
               e.row->path.find(pattern.substr(5)) != std::string::npos;
    }
    if (e.role == Element::Role::Text)
        return false;
    if (pattern.ends_with('*'))
        return std::string_view(e.row->texture).starts_with(pattern.substr(0, pattern.size() - 1));
    return e.row->texture == pattern;
}

std::string describe(const Element& e) {
    std::ostringstream out;
    out << e.row->path;
    if (e.role == Element::Role::Text) {
        out << " text \"" << e.row->text << "\"";
    } else if (!e.row->texture.empty()) {
        out << " (" << e.row->texture << ")";
    }
    out << " [" << e.box.x << "," << e.box.y << " " << e.box.w << "x" << e.box.h << "]";
    return out.str();
}

// Line breaks in a description's text, where they are written "\n".
int countBreaks(std::string_view text) {
    // Reads a backslash together with the character after it. Backslash, backslash, n is therefore
    // an escaped backslash and a plain n, and counts no break.
    int breaks = 0;
    // Written as i + 1 < size because size - 1 would wrap round for an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\\') {
            breaks += text[i + 1] == 'n' ? 1 : 0;
            ++i;
        }
    }
    return breaks;
}

// The slash test keeps "G/HUD/A" from passing as an ancestor of "G/HUD/AB". The size test comes
// first, which makes the index valid.
bool isAncestor(const SceneRow& a, const SceneRow& b) {
    return b.path.size() > a.path.size() && b.path.starts_with(a.path) &&
           b.path[a.path.size()] == '/';
}

}  // namespace

// Declared ahead because knownOverlaps calls it before its definition.
void forEachOverlap(const std::vector<SceneRow>& rows, const Box& screen,
                    const std::function<void(const Element&, const Element&)>& found);

// The tests run in a fixed order: text fields, then panels, then anything with a texture or of a
// WHOLE kind. What passes none of them is a container and is dropped. Each element keeps the
// address of its row, so `rows` must not be a temporary or be resized while the result is used.
std::vector<Element> interfaceElements(const std::vector<SceneRow>& rows, const Box& screen) {
    std::vector<Element> elements;
    for (const SceneRow& row : rows) {
        if (inWorld(row.path) || insideWhole(row.path))
            continue;
        Element e;
        e.row = &row;
        const bool whole = std::find(WHOLE.begin(), WHOLE.end(), row.kind) != WHOLE.end();
        if (row.kind == "TextField") {
            if (row.text.empty())
                continue;
            e.role = Element::Role::Text;
            // The ink runs the line's full height; the box says where the line is meant to be.
            const Box inBox = row.ink.intersected(row.bounds);
            // Only the vertical extent is limited to the field; sideways the ink counts in full,
            // so text running out of its field is still seen. When ink and field do not meet at
            // all, the ink alone is used.
            e.box = inBox.empty() ? row.ink : Box{row.ink.x, inBox.y, row.ink.w, inBox.h};
            // A line's height holds room above and below the letters for marks and descents.
            const int lines = 1 + countBreaks(row.text);
            // Dividing by the line count gives the room of one line. Ink at y 58, 32 high, with
            // one line gives 0.2 * 32 = 6.4. In a field starting at y 60 the box then runs from
            // 64.4 to 83.6, which is 19.2 high.
            const float leading = LEADING * row.ink.h / static_cast<float>(lines);
            e.box.y = std::max(e.box.y, row.ink.y + leading);
            e.box.h = std::min(e.box.bottom(), row.ink.bottom() - leading) - e.box.y;
            e.key = "text";
        } else if (row.kind == "Quad" ||
                   std::find(PANELS.begin(), PANELS.end(), row.texture) != PANELS.end()) {
            // As a Panel the element never forms an overlap itself, but it can hide what was drawn
            // before it.
            e.role = Element::Role::Panel;
            e.box = row.bounds;
            e.key = row.texture.empty() ? std::string(lastStep(row.path)) : row.texture;
        } else if (!row.texture.empty() || whole) {
            // The role stays Item, its default. A WHOLE object gets here even without a texture
            // and is then keyed by its last path step.
            e.box = row.bounds;
            e.key = row.texture.empty() ? std::string(lastStep(row.path)) : row.texture;
        } else {
            continue;  // a container: its children speak for it
        }
        // Clipping comes before the pairing, so two things that meet only outside the screen are
        // not reported.
        e.box = e.box.intersected(screen);
        if (e.box.empty())
            continue;
        elements.push_back(std::move(e));
    }
    return elements;
}

// Pairs arrive in drawing order, which the table does not follow, so both ways round are tried.
// Returns the first matching entry, or null when there is none.
template <std::size_t N>
const Intended* listed(const std::array<Intended, N>& table, const Element& a, const Element& b) {
    for (const Intended& i : table) {
        if ((matches(i.a, a) && matches(i.b, b)) || (matches(i.a, b) && matches(i.b, a)))
            return &i;
    }
    return nullptr;
}

// A text drawn over a button or bar and wholly inside it is its caption.
bool captionOf(const Element& text, const Element& under) {
    // The text has to be the later drawn of the two. Its box is already trimmed to the letters, so
    // only these must fit, not the room above and below them.
    if (text.role != Element::Role::Text || under.role != Element::Role::Item ||
        text.row->order < under.row->order || !under.box.contains(text.box))
        return false;
    // The ending "ProgressBar" takes in "SideBarProgressBar" as well. Text whose path lies inside
    // a Button never gets this far, as interfaceElements leaves it out.
    return under.row->texture.find("_btn") != std::string::npos ||
           under.row->kind.ends_with("ProgressBar");
}

bool overlapIntended(const Element& a, const Element& b) {
    return listed(INTENDED, a, b) || captionOf(a, b) || captionOf(b, a);
}

// In each pair `a` comes earlier in the rows, so `b` is the one said to cover.
std::vector<std::string> knownOverlaps(const std::vector<SceneRow>& rows, const Box& screen) {
    std::vector<std::string> known;
    forEachOverlap(rows, screen, [&](const Element& a, const Element& b) {
        if (const Intended* k = listed(KNOWN, a, b))
            known.push_back(describe(b) + " covers " + describe(a) + ": " + std::string(k->why));
    });
    return known;
}

// Visits each pair once, with the earlier row as `a`. The references given to `found` point into a
// local vector and are valid only during the call.
void forEachOverlap(const std::vector<SceneRow>& rows, const Box& screen,
                    const std::function<void(const Element&, const Element&)>& found) {
    const std::vector<Element> elements = interfaceElements(rows, screen);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& a = elements[i];
        if (a.role == Element::Role::Panel)
            continue;
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element& b = elements[j];
            // A parent and what it holds share area by nature. Only `a` is tested as the ancestor,
            // which relies on a parent's row coming before its children's.
            if (b.role == Element::Role::Panel || isAncestor(*a.row, *b.row))
                continue;
            const Box both = a.box.intersected(b.box);
            // One short side is enough to pass as touching: a shared strip 1.5 wide and 40 high is
            // ignored.
            if (both.w < TOUCH || both.h < TOUCH)
                continue;
            // A backdrop drawn between them hides the lower one there.
            const bool parted =
                std::any_of(elements.begin() + i + 1, elements.begin() + j, [&](const Element& p) {
                    // The panel has to hold the whole shared rectangle; one that covers just part
                    // of it leaves the pair reported.
                    return p.role == Element::Role::Panel && p.box.contains(both);
                });
            if (!parted)
                found(a, b);
        }
    }
}

// Findings come in the order of the passes: squeezed text, short backdrops, cut controls,
// overlaps. An empty result means no fault was found.
std::vector<std::string> checkLayout(const std::vector<SceneRow>& rows, const Box& screen) {
    std::vector<std::string> findings;
    for (const Element& e : interfaceElements(rows, screen)) {
        // Strictly below, so text at exactly MIN_FIT passes. Text that is empty or off the screen
        // is not in the elements and is not judged.
        if (e.role == Element::Role::Text && e.row->fit < MIN_FIT) {
            std::ostringstream out;
            out << describe(e) << " is drawn at " << e.row->fit << " of its size to fit";
            findings.push_back(out.str());
        }
    }
    for (const SceneRow& row : rows) {
        const bool full =
            std::find(FULL_HEIGHT.begin(), FULL_HEIGHT.end(), row.texture) != FULL_HEIGHT.end();
        // On a screen ending at 540, a backdrop ending at 538 passes and one at 537 does not.
        // Running past the bottom is allowed.
        if (full && !inWorld(row.path) && row.bounds.bottom() < screen.bottom() - TOUCH) {
            std::ostringstream out;
            out << row.path << " (" << row.texture << ") ends at y " << row.bounds.bottom()
                << ", above the screen's bottom at " << screen.bottom();
            findings.push_back(out.str());
        }
    }
    // Works on the raw rows because the elements' boxes are already clipped to the screen and
    // could not show anything sticking out.
    for (const SceneRow& row : rows) {
        const bool control = row.kind == "Button" || row.texture.find("_btn") != std::string::npos;
        const bool cut =
            row.bounds.x < screen.x - TOUCH || row.bounds.right() > screen.right() + TOUCH;
        // Only what takes touches matters here. A button inside another WHOLE object is left out,
        // while the outer one is still checked.
        if (control && cut && row.touchable && !inWorld(row.path) && !insideWhole(row.path)) {
            std::ostringstream out;
            out << row.path << " (" << row.texture << ") at x " << row.bounds.x << " to "
                << row.bounds.right() << " is cut off by the screen's side";
            findings.push_back(out.str());
        }
    }
    forEachOverlap(rows, screen, [&](const Element& a, const Element& b) {
        // Forced overlaps are dropped here and come out through knownOverlaps instead.
        if (!overlapIntended(a, b) && !listed(KNOWN, a, b))
            findings.push_back(describe(b) + " covers " + describe(a));
    });
    return findings;
}

}  // namespace shapes
