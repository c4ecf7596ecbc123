/*
 * Turns text into one picture, cached in layout_ and drawn as a single tinted rectangle. Setters
 * that affect measuring or placing mark the cache stale; render then rasterises again, once it
 * knows how many device pixels a local unit covers. measureLines does the shared work of
 * splitting, fitting and aligning lines in device pixels, and placeInBox positions the finished
 * picture in local units. textBounds and drawScale answer from a valid cache, or else measure
 * without drawing or storing anything.
 */
#include "scene/TextField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Services.h"
#include "scene/Guarded.h"
#include "scene/RenderSupport.h"

namespace scene {

namespace {
// One pointer for all fields, not owned: the renderer must outlive its use here. Setting nullptr
// goes back to the platform services.
platform::TextRenderer* fallbackRenderer = nullptr;
// Re-rasterise when the drawn size differs by more than this fraction.
constexpr float SCALE_TOLERANCE = 0.05f;
}  // namespace

TextField::TextField(float width, float height, std::u16string text, std::string font,
                     float fontSize, Color color, bool bold)
    : text_(std::move(text)),
      style_{std::move(font), fontSize, bold},
      color_(color),
      boxWidth_(width),
      boxHeight_(height) {}

void TextField::setTextRenderer(platform::TextRenderer* renderer) {
    fallbackRenderer = renderer;
}

// A renderer given to setTextRenderer wins over the installed one. It is looked up at each use, so
// a field can be built and styled before any renderer exists.
platform::TextRenderer& TextField::renderer() const {
    if (fallbackRenderer)
        return *fallbackRenderer;
    platform::TextRenderer* installed = platform::services().text;
    if (!installed)
        throw std::runtime_error("text field: no text renderer installed");
    return *installed;
}

// Only flags the layout, so several setters in a row cost one rasterisation at the next render.
// The old layout_.scale stays and serves as the measuring scale until then.
void TextField::styleChanged() {
    layoutValid_ = false;
    setRequiresRedraw();
}

void TextField::setText(std::u16string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    styleChanged();
}
void TextField::setFontName(std::string font) {
    if (font == style_.font)
        return;
    style_.font = std::move(font);
    styleChanged();
}
void TextField::setFontSize(float size) {
    if (size == style_.size)
        return;
    style_.size = size;
    styleChanged();
}
void TextField::setBold(bool bold) {
    if (bold == style_.bold)
        return;
    style_.bold = bold;
    styleChanged();
}
// The colour is applied when the rectangle is added, so the layout stays valid and only a redraw
// is asked for.
void TextField::setColor(Color color) {
    if (color == color_)
        return;
    color_ = color;
    setRequiresRedraw();
}
// Alignment changes the layout too: each line's x inside the picture depends on it, not just the
// picture's place in the box.
void TextField::setHAlign(HAlign align) {
    if (align == hAlign_)
        return;
    hAlign_ = align;
    styleChanged();
}
void TextField::setVAlign(VAlign align) {
    if (align == vAlign_)
        return;
    vAlign_ = align;
    styleChanged();
}
void TextField::setBoxSize(float width, float height) {
    if (width == boxWidth_ && height == boxHeight_)
        return;
    boxWidth_ = width;
    boxHeight_ = height;
    styleChanged();
}

// The returned lines hold views into text_, so they must be used before the text changes. Throws
// for an unknown font before anything is measured.
std::vector<TextField::Line> TextField::measureLines(float deviceScale, int& pictureWidth,
                                                     int& pictureHeight) {
    platform::TextRenderer& r = renderer();
    if (!r.hasFont(style_.font))
        throw std::runtime_error("unknown font: " + style_.font);
    platform::TextStyle scaled = style_;
    scaled.size = style_.size * deviceScale;
    std::vector<Line> lines;
    std::u16string_view rest = text_;
    // Cuts at each newline and keeps empty pieces: "a\n" gives "a" and an empty line, and empty
    // text gives one empty line, so `lines` is never empty.
    for (;;) {
        const std::size_t cut = rest.find(u'\n');
        lines.push_back({rest.substr(0, cut), scaled, {}});
        if (cut == std::u16string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    // The metrics are in device pixels, so the box is converted as well. With a box 100 wide at
    // scale 2 the limit is 200; a line measuring 250 gets fit 0.8, and a font size of 12 becomes
    // 12 * 2 * 0.8 = 19.2. A box width of zero or less turns fitting off.
    const float boxPixels = boxWidth_ * deviceScale;
    int lineHeight = 0, ascent = 0;
    pictureWidth = 0;
    for (Line& line : lines) {
        line.metrics = r.measure(line.text, line.style);
        // Height and ascent are taken before the line is fitted, so a row keeps its full height
        // even if its text is drawn smaller.
        lineHeight = std::max(lineHeight, line.metrics.height);
        ascent = std::max(ascent, line.metrics.ascent);
        if (boxWidth_ > 0 && line.metrics.width > boxPixels) {
            // Drawn at a smaller size rather than shrunk afterwards, so it stays sharp.
            line.fit = boxPixels / static_cast<float>(line.metrics.width);
            line.style.size *= line.fit;
            line.metrics = r.measure(line.text, line.style);
        }
        pictureWidth = std::max(pictureWidth, line.metrics.width);
    }
    // A second pass, since alignment needs the widest line and the baseline needs the largest
    // ascent, both known only after all lines are measured. With a shared ascent of 20, a fitted
    // line of ascent 16 starts 4 pixels lower.
    int y = 0;
    for (Line& line : lines) {
        line.x = hAlign_ == HAlign::Left     ? 0
                 : hAlign_ == HAlign::Center ? (pictureWidth - line.metrics.width) / 2
                                             : pictureWidth - line.metrics.width;
        line.y = y + ascent - line.metrics.ascent;  // fitted lines keep the baseline
        y += lineHeight;
    }
    pictureHeight = y;
    return lines;
}

// Takes and returns local units. Height is never fitted, so y can be negative: centred text 30
// high in a box of 20 gives y = -5 and sticks out equally at both ends.
Rect TextField::placeInBox(float width, float height) const {
    const float x = hAlign_ == HAlign::Left     ? 0
                    : hAlign_ == HAlign::Center ? (boxWidth_ - width) / 2
                                                : boxWidth_ - width;
    const float y = vAlign_ == VAlign::Top      ? 0
                    : vAlign_ == VAlign::Center ? (boxHeight_ - height) / 2
                                                : boxHeight_ - height;
    return {x, y, width, height};
}

float TextField::fitOf(const std::vector<Line>& lines) {
    float fit = 1;
    for (const Line& line : lines)
        fit = std::min(fit, line.fit);
    return fit;
}

float TextField::drawScale() {
    if (layoutValid_)
        return layout_.fit;
    // Before the first rasterisation the stored scale is 0, so 1 stands in for it; measuring at 0
    // would give no sizes, and textBounds would divide by it.
    const float scale = layout_.scale > 0 ? layout_.scale : 1;
    int w = 0, h = 0;
    return fitOf(measureLines(scale, w, h));
}

Rect TextField::textBounds() {
    if (layoutValid_)
        return layout_.bounds;
    const float scale = layout_.scale > 0 ? layout_.scale : 1;
    int w = 0, h = 0;
    measureLines(scale, w, h);
    return placeInBox(static_cast<float>(w) / scale, static_cast<float>(h) / scale);
}

// Measuring comes first because it can throw, which leaves the old layout untouched. The layout is
// marked valid even when the picture has no area, so blank text is not measured again each frame.
void TextField::rasterise(float deviceScale) {
    int w = 0, h = 0;
    const std::vector<Line> lines = measureLines(deviceScale, w, h);
    layout_.scale = deviceScale;
    layout_.fit = fitOf(lines);
    layout_.bounds =
        placeInBox(static_cast<float>(w) / deviceScale, static_cast<float>(h) / deviceScale);
    layout_.texture.reset();
    layoutValid_ = true;
    if (w <= 0 || h <= 0)
        return;
    platform::Bitmap picture(w, h);
    for (const Line& line : lines) {
        if (line.text.empty())
            continue;
        const platform::Bitmap glyphs = renderer().renderLine(line.text, line.style);
        for (int y = 0; y < glyphs.height; ++y) {
            // A rendered line may be larger than its measured size, so rows and columns outside
            // the picture are skipped rather than written past its edges.
            const int py = line.y + y;
            if (py < 0 || py >= h)
                continue;
            for (int x = 0; x < glyphs.width; ++x) {
                const int px = line.x + x;
                if (px < 0 || px >= w)
                    continue;
                std::copy_n(glyphs.pixel(x, y), 4, picture.pixel(px, py));
            }
        }
    }
    ++rasterisations_;
    // No pixels are kept for hit tests and no smaller levels are built, since the picture is made
    // for the size it is drawn at.
    layout_.texture = Texture::fromBitmap(std::move(picture), "text", {false, false});
}

void TextField::render(RenderSupport& support, const RenderState& parentState) {
    const RenderState own = stateUnder(parentState);
    // The lower bound keeps the scale positive for a field shrunk to nothing; rasterise divides by
    // it.
    const float scale = std::max(support.deviceScale(own), 0.01f);
    // With a layout made at scale 2 the tolerance is 0.1: a scale of 2.08 reuses the picture, 2.2
    // makes a new one. This keeps a slow zoom from rasterising on every frame.
    const bool stale =
        !layoutValid_ || std::fabs(scale - layout_.scale) > SCALE_TOLERANCE * layout_.scale;
    // Off screen a field keeps its old layout: it is rasterised again when it comes into view.
    if (stale && layoutValid_ && support.outsideView(own, layout_.bounds))
        return;
    if (stale) {
        try {
            rasterise(scale);
        } catch (const std::exception& e) {
            // Reported once; the field shows nothing until its text or style changes.
            reportHandlerError(e.what());
            // Storing the failed scale and marking the layout valid keeps the next frame at that
            // scale from trying, and reporting, again.
            layout_ = {{}, scale, 1, nullptr};
            layoutValid_ = true;
        }
    }
    if (!layout_.texture || support.outsideView(own, layout_.bounds))
        return;
    // One picture pixel per device pixel: the picture is drawn at its own size.
    const Texture::Drawable drawable = layout_.texture->drawable(support.painter(), 1, true);
    support.addRect(own, layout_.bounds, {color_, color_, color_, color_}, {1, 1, 1, 1}, &drawable);
}

}  // namespace scene
