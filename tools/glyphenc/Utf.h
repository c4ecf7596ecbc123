#pragma once
// The tool's strict reading of UTF-8 (its sources must be exact) and the file form of stored
// glyph-code texts; the conversions themselves are the platform's.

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
