#pragma once
// Conversions at the edges: files and command lines are UTF-8, Persian sources are handled as
// code points, stored glyph-code texts as 16-bit units.

#include <string>
#include <string_view>

namespace glyphcode {

// Throws std::runtime_error naming the byte offset of malformed UTF-8.
std::u32string utf8ToCodePoints(std::string_view utf8);
std::string codePointsToUtf8(std::u32string_view text);

// A stored text travels in files as the UTF-8 of each code unit taken as a code point.
std::u16string utf8ToStored(std::string_view utf8);
std::string storedToUtf8(std::u16string_view stored);

// "U+0041".
std::string codePointName(char32_t c);

}  // namespace glyphcode
