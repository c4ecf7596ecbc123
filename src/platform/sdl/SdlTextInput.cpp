/*
 * Holds an editable line of UTF-16 text between show() and hide(), and ignores typing, deleting
 * and drawing outside that span. type() and backspace() edit the text at its end and report the
 * whole of it through changed(). draw() scales the box to the viewport, keeps the rendered line as
 * a texture between frames and adds a blinking caret.
 */
#include "platform/sdl/SdlTextInput.h"

#include <SDL.h>

#include <cmath>

#include "platform/Services.h"
#include "platform/sdl/SdlPainterQuad.h"
#include "text/UnicodeText.h"

namespace platform::sdl {

namespace {

// Covers Hebrew, Arabic and neighbouring blocks, then their presentation forms. It tests single
// UTF-16 units, so characters stored as surrogate pairs do not count.
bool isRightToLeft(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFEFC);
}

// The caret follows the direction of the first letter that has one.
bool startsRightToLeft(const std::u16string& text) {
    for (char16_t c : text) {
        if (isRightToLeft(c))
            return true;
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return false;
    }
    return false;
}

}  // namespace

void SdlTextInput::show(const TextInputBox& box, std::u16string initial, Changed changed) {
    box_ = box;
    onChanged_ = std::move(changed);
    text_ = std::move(initial);
    // A negative maxLength means no limit. The callback is not told about the initial text, even
    // when it is cut.
    if (box_.maxLength >= 0 && text_.size() > static_cast<std::size_t>(box_.maxLength)) {
        text_.resize(static_cast<std::size_t>(box_.maxLength));
    }
    visible_ = true;
    SDL_StartTextInput();
}

void SdlTextInput::hide() {
    if (!visible_)
        return;
    visible_ = false;
    // Lets go of whatever the callback captured, instead of holding it until the next show().
    onChanged_ = {};
    line_.reset();
    SDL_StopTextInput();
}

void SdlTextInput::type(std::string_view utf8) {
    if (!visible_)
        return;
    const std::size_t before = text_.size();
    for (char16_t c : text::utf8ToUtf16(utf8, text::MalformedUtf8::Skip)) {
        if (c < 0x20 || c == 0x7F)
            continue;
        if (box_.maxLength >= 0 && text_.size() >= static_cast<std::size_t>(box_.maxLength))
            break;
        text_ += c;
    }
    // A surrogate pair cut in half by the limit would be a broken character.
    if (!text_.empty() && text_.back() >= 0xD800 && text_.back() <= 0xDBFF)
        text_.pop_back();
    // With a limit of 5 and 4 units stored, an emoji gets its first half in, loses it again above,
    // and the size is back at 4: nothing is reported.
    if (text_.size() != before)
        changed();
}

void SdlTextInput::backspace() {
    if (!visible_ || text_.empty())
        return;
    // A trailing low surrogate is the second half of a pair, so both units go and one key press
    // removes one whole emoji.
    const bool pair = text_.size() >= 2 && text_.back() >= 0xDC00 && text_.back() <= 0xDFFF;
    text_.resize(text_.size() - (pair ? 2 : 1));
    changed();
}

void SdlTextInput::changed() {
    if (onChanged_)
        onChanged_(text_);
}

void SdlTextInput::draw(Painter& painter, int viewportWidth, int viewportHeight, double nowMs) {
    if (!visible_)
        return;
    // The box is given in units of a 960x640 stage: on 1920x1280 both scales are 2 and a font size
    // of 24 becomes 48. The font follows the height alone.
    const float sx = viewportWidth / 960.0f, sy = viewportHeight / 640.0f;
    const RectF box{box_.x * sx, box_.y * sy, box_.width * sx, box_.height * sy};
    const float size = std::max(1.0f, box_.fontSize * sy);

    TextRenderer* renderer = nullptr;
    try {
        renderer = services().text;
    } catch (const std::logic_error&) {
        renderer = nullptr;  // no services: the caret alone still shows where typing goes
    }
    // Rendering and uploading happen only when the text, size or painter differs from last time;
    // other frames reuse the texture.
    if (renderer && (lineText_ != text_ || lineSize_ != size || linePainter_ != &painter)) {
        lineText_ = text_;
        lineSize_ = size;
        linePainter_ = &painter;
        line_.reset();
        lineWidth_ = lineHeight_ = 0;
        if (!text_.empty()) {
            const Bitmap pixels = renderer->renderLine(text_, TextStyle{FONT, size, false});
            if (!pixels.empty()) {
                line_ = painter.createTexture(pixels, true);
                lineWidth_ = pixels.width;
                lineHeight_ = pixels.height;
            }
        }
    }

    painter.setClip(RectI{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                          static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))});
    // A line wider than its box overhangs both sides equally and is clipped: 140 in a box of 100
    // starts 20 pixels left of it.
    const float textX = box.x + (box.w - lineWidth_) / 2;
    // Empty text has no measured height, so the caret takes 1.2 times the font size: 24 pixels for
    // size 20.
    const float textHeight = lineHeight_ > 0 ? static_cast<float>(lineHeight_) : size * 1.2f;
    const float textY = box.y + (box.h - textHeight) / 2;
    if (line_) {
        paintRect(painter, line_.get(),
                  {textX, textY, static_cast<float>(lineWidth_), static_cast<float>(lineHeight_)},
                  box_.color);
    }
    const bool caretOn = std::fmod(nowMs, 2 * CARET_BLINK_MS) < CARET_BLINK_MS;
    if (caretOn) {
        const float caretWidth = std::max(1.0f, std::round(size / 12));
        const float caretX =
            startsRightToLeft(text_) ? textX - caretWidth - 1 : textX + lineWidth_ + 1;
        paintRect(painter, nullptr, {caretX, textY, caretWidth, textHeight}, box_.color);
    }
    // Left in place, the clip would also cut whatever is drawn next.
    painter.setClip(std::nullopt);
}

}  // namespace platform::sdl
