#pragma once
// The one box for questions (yes and no), messages that close on a tap, and wait notices
// that only their caller closes. Shown and hidden by the root game object.

#include <functional>
#include <memory>
#include <string>

#include "farm/gameplay/StringsData.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Quad.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm {

class YesNoDialog : public scene::Sprite {
  public:
    using Callback = std::function<void()>;
    static constexpr float DEFAULT_FONT_SIZE = 30;

    // Builds the box for a visible height of `maxY` units.
    static std::shared_ptr<YesNoDialog> create(float maxY);
    explicit YesNoDialog(float maxY);

    // The callback is kept only for a question; a message keeps the earlier one. Without a
    // text the box asks whether to spend the rainbows.
    void update(Callback callback,
                std::u16string text = std::u16string(StringsData::USE_RAINBOW_MESSAGE),
                bool showButtons = true, bool touchClose = true,
                float fontSize = DEFAULT_FONT_SIZE);

    const scene::ButtonPtr& yesButton() const { return yes_; }
    const scene::ButtonPtr& noButton() const { return no_; }
    const std::shared_ptr<scene::Image>& box() const { return box_; }
    const scene::TextFieldPtr& message() const { return message_; }
    bool touchClose() const { return touchClose_; }

  private:
    void build();
    void onYes();
    void onNo();
    void onBoxTouch(scene::TouchEvent& event);

    float maxY_;
    std::shared_ptr<scene::Quad> shade_;
    std::shared_ptr<scene::Image> box_;
    scene::TextFieldPtr message_;
    scene::ButtonPtr yes_;
    scene::ButtonPtr no_;
    Callback callback_;
    bool touchClose_ = true;
};

}  // namespace farm
