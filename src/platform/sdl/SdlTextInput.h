#pragma once
// The native text field of the name screen: SDL text input with a blinking caret, drawn on
// the overlay inside a box given in virtual-stage units.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Overlay.h"
#include "platform/Painter.h"

namespace platform::sdl {

class SdlTextInput : public TextInput {
  public:
    // The device font the typed text is drawn in (a player's name mixes scripts).
    static constexpr const char* FONT = "Verdana";
    static constexpr double CARET_BLINK_MS = 530;

    void show(const TextInputBox& box, std::u16string initial, Changed changed = {}) override;
    void hide() override;
    bool visible() const override { return visible_; }
    std::u16string text() const override { return text_; }

    // What SDL_TEXTINPUT delivered; control characters are dropped, the rest kept up to the
    // maximum length in UTF-16 units.
    void type(std::string_view utf8);
    // Removes the last character (a surrogate pair as one).
    void backspace();

    // Draws into a viewport of the given pixel size; `nowMs` drives the caret.
    void draw(Painter& painter, int viewportWidth, int viewportHeight, double nowMs);

  private:
    void changed();

    bool visible_ = false;
    TextInputBox box_;
    std::u16string text_;
    Changed onChanged_;

    // The drawn line, kept until the text or its pixel size changes.
    std::shared_ptr<GpuTexture> line_;
    const Painter* linePainter_ = nullptr;
    std::u16string lineText_;
    float lineSize_ = 0;
    int lineWidth_ = 0, lineHeight_ = 0;
};

}  // namespace platform::sdl
