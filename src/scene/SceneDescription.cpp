/*
 * Walks a display tree depth first and writes a tab-separated line for each object it meets, a
 * parent before its children. The walk carries the path, the depth and the touchable state
 * downward, while bounds are measured afresh for each object in the space given by the caller.
 * Objects of different classes are told apart by dynamic casts, which decide what goes into the
 * texture, ink, fit and text columns. Every line ends in one writer, whose running number gives
 * the order column.
 */
#include "scene/SceneDescription.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "scene/Button.h"
#include "scene/DisplayObjectContainer.h"
#include "scene/Image.h"
#include "scene/TextField.h"

namespace scene {

namespace {

// The class name without its namespaces: "farm::HUD" is "HUD".
std::string kindOf(const DisplayObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // `__cxa_demangle` returns a buffer from `malloc`, so the pointer releases it with `free` and
    // not `delete`.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // If demangling fails, the mangled name stands in, so the kind is never missing.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

// Appends one code point in one to four bytes. U+20AC takes the three-byte branch: 0xE0 | 2, 0x80
// | 2, 0x80 | 0x2C, which is E2 82 AC. Surrogate values are not checked here; `escapedText` has
// already joined or replaced them.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-8 with \t, \n and \\ escaped, so a text stays one field; a lone surrogate becomes U+FFFD.
std::string escapedText(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Joins the two halves, and `++i` consumes the second so that the loop does not see it
            // again. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            // Reached by a high half at the end of the text or without a low half after it, and by
            // a low half on its own.
            c = 0xFFFD;
        }
        if (c == u'\t') {
            out += "\\t";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\\') {
            out += "\\\\";
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

// One instance serves one description, since `order_` has to run on through the whole recursion.
class Describer {
  public:
    Describer(const DisplayObject* space, std::ostream& out) : space_(space), out_(out) {}

    void visit(DisplayObject& object, const std::string& parentPath, int depth, bool touchable) {
        // Returning before the children are reached is what hides the whole subtree.
        if (!object.visible() || object.alpha() <= 0)
            return;
        std::string kind = kindOf(object);
        std::string step = object.name().empty() ? kind : kind + "#" + object.name();
        const std::string path = parentPath.empty() ? step : parentPath + "/" + step;
        // An untouchable ancestor makes everything below it untouchable, so the column tells the
        // effective state and not the object's own flag.
        touchable = touchable && object.touchable();
        line(object, kind, path, depth, touchable);
        // The label's line follows the button's and comes before those of the button's children,
        // one level deeper, as if it were a child.
        if (auto* button = dynamic_cast<Button*>(&object); button && !button->text().empty())
            label(*button, path, depth + 1);
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
            // A copy: describing never changes the tree, but a child list is not ours to hold.
            const std::vector<DisplayObjectPtr> children = container->children();
            for (const DisplayObjectPtr& child : children)
                visit(*child, path, depth + 1, touchable);
        }
    }

  private:
    // A button draws its label itself, in its own coordinates; the label is no child.
    void label(Button& button, const std::string& path, int depth) {
        TextField& field = button.textField();
        // The label's box and ink lie in the button's coordinates, so the button's matrix is used
        // and not one of the field's own.
        const Matrix toSpace = button.transformationMatrixTo(space_);
        const Rect box = Rect{0, 0, field.boxWidth(), field.boxHeight()}.transformed(toSpace);
        Rect ink = box;
        float fit = 1;
        try {
            ink = field.textBounds().transformed(toSpace);
            fit = field.drawScale();
        } catch (const std::exception&) {
            // When the text can't be measured, the line is still written, with an empty ink
            // rectangle at the box's corner and a fit of 1.
            ink = {box.x, box.y, 0, 0};
        }
        write(depth, path + "/TextField#label", "TextField", {}, false, box, ink, fit,
              escapedText(field.text()));
    }

    // Gathers the columns for one object. The first matching cast wins, and an object that matches
    // none keeps its bounds as ink, a fit of 1 and empty texture and text.
    void line(DisplayObject& object, const std::string& kind, const std::string& path, int depth,
              bool touchable) {
        const Rect bounds = object.getBounds(space_);
        Rect ink = bounds;
        float fit = 1;
        std::string texture, text;
        if (auto* field = dynamic_cast<TextField*>(&object)) {
            try {
                ink = field->textBounds().transformed(field->transformationMatrixTo(space_));
                fit = field->drawScale();
            } catch (const std::exception&) {
                ink = {bounds.x, bounds.y, 0, 0};  // an unknown font draws nothing
            }
            text = escapedText(field->text());
        } else if (auto* image = dynamic_cast<Image*>(&object); image && image->texture()) {
            texture = image->texture()->name();
        } else if (auto* button = dynamic_cast<Button*>(&object); button && button->upTexture()) {
            texture = button->upTexture()->name();
        }
        write(depth, path, kind, texture, touchable, bounds, ink, fit, text);
    }

    void write(int depth, const std::string& path, const std::string& kind,
               const std::string& texture, bool touchable, const Rect& bounds, const Rect& ink,
               float fit, const std::string& text) {
        // The fields must stay in the order of `sceneDescriptionHeader`. Numbers follow the
        // stream's own formatting, so its precision setting shows in the output.
        out_ << order_++ << '\t' << depth << '\t' << path << '\t' << kind << '\t' << texture << '\t'
             << (touchable ? 1 : 0) << '\t' << bounds.x << '\t' << bounds.y << '\t' << bounds.width
             << '\t' << bounds.height << '\t' << ink.x << '\t' << ink.y << '\t' << ink.width << '\t'
             << ink.height << '\t' << fit << '\t' << text << '\n';
    }

    const DisplayObject* space_;
    std::ostream& out_;
    int order_ = 0;
};

}  // namespace

std::string sceneDescriptionHeader() {
    return "order\tdepth\tpath\tkind\ttexture\ttouchable\tx\ty\twidth\theight\tink_x\tink_y\t"
           "ink_w\tink_h\tfit\ttext";
}

// The walk starts with an empty path, depth 0 and touchable set, so ancestors above `top` have no
// influence on the path or the touchable column. If `top` itself is hidden, only the header is
// written.
void describeScene(DisplayObject& top, const DisplayObject* space, std::ostream& out) {
    out << sceneDescriptionHeader() << '\n';
    Describer(space, out).visit(top, {}, 0, true);
}

}  // namespace scene
