#pragma once
// The one place texts change encoding: UTF-8 files and keyboards, the game's UTF-16 texts,
// and the code points the bidi step, the font engine and the glyph-code tool work on.

#include <string>
#include <string_view>

namespace text {

// What a byte that starts no valid UTF-8 sequence (bad lead, missing or cut continuation,
// overlong form, surrogate, beyond U+10FFFF) turns into. Decoding resumes at the next byte.
enum class MalformedUtf8 {
    Replace,  // U+FFFD per bad byte, so a damaged file still reads
    Skip,     // dropped, for typed text
    Throw,    // std::runtime_error naming the byte offset, for sources that must be exact
};

std::u32string utf8ToUtf32(std::string_view utf8, MalformedUtf8 malformed);
std::u16string utf8ToUtf16(std::string_view utf8, MalformedUtf8 malformed);

// Unpaired surrogates, and code points no encoding can hold, become U+FFFD.
std::u32string toUtf32(std::u16string_view text);
std::string toUtf8(std::u32string_view text);
std::string toUtf8(std::u16string_view text);

}  // namespace text
