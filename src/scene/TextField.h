#pragma once
// A box of text in a named font: lines split on "\n", never wrapped, aligned in the box; a
// line wider than the box is drawn smaller to fit. Rasterised at the device-pixel size it is
// drawn at, and again only when the text, its style or that size changes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextRenderer.h"
#include "scene/Quad.h"
#include "scene/Texture.h"

namespace scene {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class TextField : public DisplayObject {
  public:
    TextField(float width, float height, std::u16string text = {}, std::string font = "Verdana",
              float fontSize = 12, Color color = 0x000000, bool bold = false);
    static std::shared_ptr<TextField> create(float width, float height, std::u16string text = {},
                                             std::string font = "Verdana", float fontSize = 12,
                                             Color color = 0x000000, bool bold = false) {
        return std::make_shared<TextField>(width, height, std::move(text), std::move(font),
                                           fontSize, color, bold);
    }

    const std::u16string& text() const { return text_; }
    void setText(std::u16string text);
    const std::string& fontName() const { return style_.font; }
    void setFontName(std::string font);
    float fontSize() const { return style_.size; }
    void setFontSize(float size);
    bool bold() const { return style_.bold; }
    void setBold(bool bold);
    Color color() const { return color_; }
    // Tints the rasterised glyphs; no new rasterisation.
    void setColor(Color color);
    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign align);
    float boxWidth() const { return boxWidth_; }
    float boxHeight() const { return boxHeight_; }
    void setBoxSize(float width, float height);

    // Where the text sits in the box, in local coordinates. Throws std::runtime_error naming
    // an unknown font (painting reports it on standard error once and draws nothing).
    Rect textBounds();
    // How many times the text was rasterised (for tests and diagnostics).
    int rasterisations() const { return rasterisations_; }
    // The size the narrowest-fitting line was drawn at, as a share of the font size: 1 when
    // every line fits the box, below 1 when one was drawn smaller to fit. Taken at the last
    // rasterisation; before that, measured now.
    float drawScale();

    // The renderer used when none is installed in the platform services (tests).
    static void setTextRenderer(platform::TextRenderer* renderer);

    void render(RenderSupport& support, const RenderState& parentState) override;

  protected:
    Rect localBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }

  private:
    struct Layout {
        Rect bounds;      // local
        float scale = 0;  // device pixels per local unit it was made for
        float fit = 1;    // the smallest line size over the font size
        TexturePtr texture;
    };
    struct Line {
        std::u16string_view text;
        platform::TextStyle style;  // smaller than the field's when fitted into the box
        platform::LineMetrics metrics;
        float fit = 1;     // style size over the field's size at this scale
        int x = 0, y = 0;  // in the picture, pixels
    };
    // Lines, their sizes and places at `deviceScale`, and the picture's size in pixels.
    std::vector<Line> measureLines(float deviceScale, int& pictureWidth, int& pictureHeight);
    Rect placeInBox(float width, float height) const;
    static float fitOf(const std::vector<Line>& lines);
    void styleChanged();
    void rasterise(float deviceScale);
    platform::TextRenderer& renderer() const;

    std::u16string text_;
    platform::TextStyle style_;
    Color color_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    float boxWidth_, boxHeight_;
    Layout layout_;
    bool layoutValid_ = false;
    int rasterisations_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace scene
