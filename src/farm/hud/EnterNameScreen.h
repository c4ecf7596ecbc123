#pragma once
// The first run's name screen: a question, the platform's text field on its background and
// the accept button, enabled once the name is long enough.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Overlay.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Sprite.h"
#include "scene/TextField.h"

namespace farm {

class EnterNameScreen : public scene::Sprite {
  public:
    static constexpr std::u16string_view MESSAGE = u":kÃ¹¨ jnH» Hn ¾–nq¶ ³Iº";
    static constexpr int MAX_TYPED = 10;
    static constexpr std::size_t NAME_LENGTH = 7;
    static constexpr std::size_t SHORTEST_NAME = 4;
    static constexpr float INPUT_WIDTH = 150, INPUT_HEIGHT = 40, INPUT_FONT_SIZE = 30;

    static std::shared_ptr<EnterNameScreen> create();

    // Without the characters the save text cannot carry (";", "#") and control characters.
    static std::u16string acceptable(std::u16string_view typed);
    // The first `count` characters (code points, a surrogate pair counting as one).
    static std::u16string firstCharacters(std::u16string_view text, std::size_t count);
    static std::size_t characterCount(std::u16string_view text);

    const scene::ButtonPtr& acceptButton() const { return accept_; }
    const scene::ImagePtr& inputBack() const { return inputBack_; }
    const scene::TextFieldPtr& message() const { return message_; }
    // Where the text field lies, in stage units.
    const platform::TextInputBox& inputBox() const { return box_; }

  private:
    void build();
    void showInput(std::u16string text);
    void onChanged(const std::u16string& typed);
    void onAccept();

    scene::TextFieldPtr message_;
    scene::ImagePtr inputBack_;
    scene::ButtonPtr accept_;
    platform::TextInputBox box_;
};

}  // namespace farm
