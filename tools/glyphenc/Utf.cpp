/*
 * Moves text between UTF-8 and stored 16-bit units, with code points as the step between them in
 * both directions.
 */
#include "Utf.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "text/UnicodeText.h"

namespace glyphcode {

std::u32string utf8ToCodePoints(std::string_view utf8) {
    return text::utf8ToUtf32(utf8, text::MalformedUtf8::Throw);
}

std::string codePointsToUtf8(std::u32string_view text) {
    return text::toUtf8(text);
}

std::u16string utf8ToStored(std::string_view utf8) {
    std::u16string out;
    for (const char32_t c : utf8ToCodePoints(utf8)) {
        // Without this test the cast would wrap, turning U+10041 into unit 0x0041.
        if (c > 0xFFFF) {
            throw std::runtime_error(codePointName(c) + " is beyond the 16-bit glyph code");
        }
        out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

std::string storedToUtf8(std::u16string_view stored) {
    return codePointsToUtf8(std::u32string(stored.begin(), stored.end()));
}

std::string codePointName(char32_t c) {
    std::array<char, 16> buffer{};
    // Pads to at least four hex digits; eight digits and the ending zero still fit.
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(c));
    return buffer.data();
}

}  // namespace glyphcode
