/*
 * Lays out the name question over the band and keeps the platform's text field in step with the
 * accept button. Every change reported by the field is filtered, counted and, if the filter
 * removed something, written back. Accepting filters and counts the text again, stores the
 * shortened name and swaps this screen for the story. Lengths are counted in characters, not in
 * UTF-16 units.
 */
#include "farm/hud/EnterNameScreen.h"

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/StoryScreen.h"
#include "farm/hud/mainmenu/BandFrame.h"
#include "platform/Services.h"

namespace farm {

namespace {

constexpr double BAND_SHARE = 0.4;
constexpr float MESSAGE_HEIGHT = 30, MESSAGE_SIZE = 23, MESSAGE_GAP = 15, INPUT_GAP = 40;

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// Besides the two save-text characters this drops C0 and C1 controls, DEL and the Unicode line and
// paragraph separators, so a stored name stays on one line.
bool refused(char16_t c) {
    return c == u';' || c == u'#' || c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 ||
           c == 0x2029;
}

}  // namespace

std::shared_ptr<EnterNameScreen> EnterNameScreen::create() {
    auto screen = std::make_shared<EnterNameScreen>();
    screen->build();
    return screen;
}

std::u16string EnterNameScreen::acceptable(std::u16string_view typed) {
    std::u16string kept;
    for (char16_t c : typed)
        if (!refused(c))
            kept += c;
    return kept;
}

// A high surrogate takes the unit after it along, so the units D83D DE00 0061 count as 2. One at
// the very end of the text has no partner and counts as 1.
std::size_t EnterNameScreen::characterCount(std::u16string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count)
        if (isHighSurrogate(text[i]) && i + 1 < text.size())
            ++i;
    return count;
}

// Steps by the same pairing rule as `characterCount`, so a cut never splits a pair. A text shorter
// than `count` comes back whole.
std::u16string EnterNameScreen::firstCharacters(std::u16string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t taken = 0; taken < count && end < text.size(); ++taken)
        end += isHighSurrogate(text[end]) && end + 1 < text.size() ? 2 : 1;
    return std::u16string(text.substr(0, end));
}

void EnterNameScreen::build() {
    auto frame = BandFrame::create(BAND_SHARE);
    addChild(frame);
    message_ =
        scene::TextField::create(960, MESSAGE_HEIGHT, std::u16string(MESSAGE),
                                 std::string(Assets::FONT_NAME), MESSAGE_SIZE, 0x000000, true);
    message_->setY(frame->bandTop() + MESSAGE_GAP);
    addChild(message_);

    inputBack_ = scene::Image::create(Assets::getTexture("hud_text_input_back_txt"));
    accept_ = scene::Button::create(Assets::getTexture("hud_btn_name_accept_txt"));
    const float left = (960 - inputBack_->width() - accept_->width()) / 2;
    const float rowY = message_->y() + MESSAGE_HEIGHT + INPUT_GAP;
    inputBack_->setPosition(left, rowY);
    accept_->setPosition(left + inputBack_->width(), rowY);
    accept_->setEnabled(false);
    accept_->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onAccept(); });
    addChild(inputBack_);
    addChild(accept_);

    // The overlay is drawn over the 960 x 640 stage: root heights grow by its vertical scale.
    const float scaleY = FarmGame::instance().scaleY();
    box_.x = inputBack_->x() + (inputBack_->width() - INPUT_WIDTH) / 2;
    box_.width = INPUT_WIDTH;
    box_.y = (rowY + (inputBack_->height() - INPUT_HEIGHT) / 2) * scaleY;
    box_.height = INPUT_HEIGHT * scaleY;
    box_.fontSize = INPUT_FONT_SIZE * scaleY;
    box_.color = {0, 0, 0, 255};
    box_.maxLength = MAX_TYPED;
    showInput({});
}

void EnterNameScreen::showInput(std::u16string text) {
    if (platform::TextInput* input = platform::services().textInput)
        input->show(box_, std::move(text),
                    [this](const std::u16string& typed) { onChanged(typed); });
}

// Typing "ab;cd" keeps "abcd": four characters enable the button, and because the text differs the
// field is shown again with the filtered version.
void EnterNameScreen::onChanged(const std::u16string& typed) {
    std::u16string kept = acceptable(typed);
    accept_->setEnabled(characterCount(kept) >= SHORTEST_NAME);
    if (kept != typed)
        showInput(std::move(kept));
}

void EnterNameScreen::onAccept() {
    platform::TextInput* input = platform::services().textInput;
    const std::u16string typed = input != nullptr ? acceptable(input->text()) : std::u16string();
    // Without a text input `typed` is empty and the method ends here, which is why `input` can be
    // used below unchecked.
    if (characterCount(typed) < SHORTEST_NAME)
        return;
    // The field takes up to 10, but only the first 7 characters are stored.
    GameStateHolder::setUserName(firstCharacters(typed, NAME_LENGTH));
    input->hide();
    FarmGame::instance().addChild(StoryScreen::create());
    removeFromParent();
}

}  // namespace farm
