#include "Utf.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace glyphcode {

namespace {

[[noreturn]] void malformed(std::size_t offset) {
    throw std::runtime_error("malformed UTF-8 at byte " + std::to_string(offset));
}

}  // namespace

std::u32string utf8ToCodePoints(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        char32_t c = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = lead < 0xF0 ? 3 : 0;
            c = lead & 0x0F;
        } else if (lead >= 0xC2) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0x80) {
            length = 0;
        }
        if (length == 0 || i + length > utf8.size())
            malformed(i);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                malformed(i);
            c = (c << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            malformed(i);
        out.push_back(c);
        i += length;
    }
    return out;
}

std::string codePointsToUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string utf8ToStored(std::string_view utf8) {
    std::u16string out;
    for (const char32_t c : utf8ToCodePoints(utf8)) {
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
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(c));
    return buffer.data();
}

}  // namespace glyphcode
