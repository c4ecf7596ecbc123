#pragma once
// A push button: an up, a down and a disabled look and an optional label. Dispatches
// `triggered` (bubbling) once for a touch that began on it and ends over it; a cancelled
// touch never triggers. Held down it shrinks slightly about its centre.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scene/DisplayObjectContainer.h"
#include "scene/Image.h"
#include "scene/TextField.h"
#include "scene/TouchEvent.h"

namespace scene {

class Button : public DisplayObjectContainer {
  public:
    explicit Button(TexturePtr upTexture, std::u16string text = {}, TexturePtr downTexture = {});
    static std::shared_ptr<Button> create(TexturePtr upTexture, std::u16string text = {},
                                          TexturePtr downTexture = {}) {
        return std::make_shared<Button>(std::move(upTexture), std::move(text),
                                        std::move(downTexture));
    }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void setUpTexture(TexturePtr texture);
    void setDownTexture(TexturePtr texture);
    void setDisabledTexture(TexturePtr texture);
    const TexturePtr& upTexture() const { return up_; }

    // The label (created on first use, filling the button).
    TextField& textField();
    void setText(std::u16string text);
    std::u16string text() const;
    // The scale of the pressed look (0.9 by default).
    void setScaleWhenDown(float scale);
    bool isDown() const { return down_; }

    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, const RenderState& parentState) override;

  protected:
    Rect boundsIn(const Matrix& toTarget) const override;

  private:
    // The look (body and label) is drawn by the button, below any children added to it.
    Matrix pressedMatrix() const;
    void onTouch(TouchEvent& event);
    void setDown(bool down);
    void refreshLook();
    bool isOver(const Touch& touch) const;

    TexturePtr up_, downLook_, disabled_;
    ImagePtr body_;
    TextFieldPtr label_;
    bool enabled_ = true;
    bool down_ = false;
    float scaleWhenDown_ = 0.9f;
    std::optional<std::int64_t> tracking_;  // the touch that pressed it
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace scene
