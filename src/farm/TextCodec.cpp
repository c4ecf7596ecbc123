#include "farm/TextCodec.h"

#include "platform/UnicodeText.h"

namespace farm {

std::string TextCodec::toUtf8(std::u16string_view text) {
    return platform::toUtf8(text);
}

std::u16string TextCodec::fromUtf8(std::string_view bytes) {
    return platform::utf8ToUtf16(bytes, platform::MalformedUtf8::Replace);
}

std::u16string TextCodec::ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace farm
