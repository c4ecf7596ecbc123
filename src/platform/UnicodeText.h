#pragma once
// Conversions between the game's UTF-16 texts and the code points and UTF-8 bytes that
// the bidi step and the font engine take. Unpaired surrogates become U+FFFD.

#include <string>
#include <string_view>

namespace platform {

std::u32string toUtf32(std::u16string_view text);
std::string toUtf8(std::u32string_view text);

}  // namespace platform
