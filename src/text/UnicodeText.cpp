/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time. UTF-8 input runs through
 * decode, which applies the caller's choice for malformed bytes, and UTF-16 input through
 * eachCodePoint, which joins surrogate pairs; both hand code points to a callback that appends
 * them to the output. The append functions check for surrogates and too large values themselves,
 * because a UTF-32 text reaches appendUtf8 without any decoding step before it.
 */
#include "text/UnicodeText.h"

#include <optional>
#include <stdexcept>

namespace text {

namespace {

constexpr char32_t REPLACEMENT = U'\uFFFD';

bool isHigh(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLow(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool isScalar(char32_t c) {
    return c <= 0x10FFFF && !isHigh(c) && !isLow(c);
}

struct Decoded {
    char32_t code;
    std::size_t length;
};

// The sequence starting at `at`, or nothing when it is malformed.
std::optional<Decoded> decodeAt(std::string_view utf8, std::size_t at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80)
        return Decoded{lead, 1};
    // C0 and C1 could only start overlong two-byte forms.
    const std::size_t length = lead < 0xC2   ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    // A sequence cut off by the end of the text is malformed; checking here keeps the loop below
    // inside the view.
    if (length == 0 || at + length > utf8.size())
        return std::nullopt;
    // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[at + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // E0 80 AF would decode to 0x2F, which fits in one byte, so it is refused as overlong.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || !isScalar(code))
        return std::nullopt;
    return Decoded{code, length};
}

template <typename Append>
void decode(std::string_view utf8, MalformedUtf8 malformed, Append append) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (const auto decoded = decodeAt(utf8, i)) {
            append(decoded->code);
            i += decoded->length;
            continue;
        }
        if (malformed == MalformedUtf8::Throw)
            throw std::runtime_error("malformed UTF-8 at byte " + std::to_string(i));
        if (malformed == MalformedUtf8::Replace)
            append(REPLACEMENT);
        // Moving one byte, not the length the lead claims, keeps a valid character after a broken
        // one: E2 41 yields the replacement and then A.
        ++i;
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (!isScalar(c))
        c = REPLACEMENT;
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and whose lower ten bits
        // 0x200 give DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (!isScalar(c))
        c = REPLACEMENT;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Each continuation byte carries six bits, so 0x20AC becomes E2 82 AC.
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

// Calls append with each code point of a UTF-16 text.
template <typename Append>
void eachCodePoint(std::u16string_view text, Append append) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
            append(0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            // Passes over the low half, which the pair has already used.
            ++i;
        } else {
            append(isHigh(c) || isLow(c) ? REPLACEMENT : c);
        }
    }
}

}  // namespace

std::u32string utf8ToUtf32(std::string_view utf8, MalformedUtf8 malformed) {
    std::u32string out;
    // Each code point or replacement uses up at least one byte, so the output never outgrows this.
    out.reserve(utf8.size());
    decode(utf8, malformed, [&out](char32_t c) { out.push_back(c); });
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8, MalformedUtf8 malformed) {
    std::u16string out;
    out.reserve(utf8.size());
    decode(utf8, malformed, [&out](char32_t c) { appendUtf16(out, c); });
    return out;
}

std::u32string toUtf32(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    eachCodePoint(text, [&out](char32_t c) { out.push_back(c); });
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    // A first guess only: a code point can take up to four bytes, and the string then grows.
    out.reserve(text.size() * 2);
    for (const char32_t c : text)
        appendUtf8(out, c);
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    eachCodePoint(text, [&out](char32_t c) { appendUtf8(out, c); });
    return out;
}

}  // namespace text
