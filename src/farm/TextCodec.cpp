/*
 * Each conversion leaves the work to the shared Unicode helpers, except ascii, which widens every
 * char to one unit unchecked.
 */
#include "farm/TextCodec.h"

#include "text/UnicodeText.h"

namespace farm {

std::string TextCodec::toUtf8(std::u16string_view text) {
    return text::toUtf8(text);
}

std::u16string TextCodec::fromUtf8(std::string_view bytes) {
    return text::utf8ToUtf16(bytes, text::MalformedUtf8::Replace);
}

std::u16string TextCodec::ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace farm
