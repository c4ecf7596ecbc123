/*
 * Turns text into a number in two stages: a hand-written grammar check decides whether the trimmed
 * field is a decimal at all, and only then does std::from_chars compute the value. The 16-bit
 * parse narrows its field to ASCII and joins the same path. The two 32-bit conversions share one
 * wrapping step and differ only in how they read its upper half.
 */
#include "farm/TextNumber.h"

#include <charconv>
#include <cmath>

namespace farm {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits with an optional fraction (at least one digit), optional exponent.
bool isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    // "5." and ".5" pass with one digit; "." or "-" alone ends here.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

double wrapTo32Bits(double value) {
    if (!std::isfinite(value))
        return 0;
    const double two32 = 4294967296.0;
    double wrapped = std::fmod(std::trunc(value), two32);
    // fmod keeps the sign of the value: -1 stays -1 and becomes 4294967295 here.
    if (wrapped < 0)
        wrapped += two32;
    return wrapped;
}

}  // namespace

double TextNumber::parse(std::string_view field) {
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    // The grammar also keeps out "inf" and "nan", which from_chars would accept.
    if (field.empty() || !isDecimal(field))
        return 0;
    // from_chars takes no plus sign, so both signs are cut off first and the minus is applied at
    // the end.
    const bool negative = field.front() == '-';
    if (field.front() == '+' || field.front() == '-')
        field.remove_prefix(1);
    double value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return negative ? -value : value;
}

double TextNumber::parse(std::u16string_view field) {
    std::string ascii;
    ascii.reserve(field.size());
    for (char16_t c : field) {
        if (c > 0x7F)
            return 0;
        ascii.push_back(static_cast<char>(c));
    }
    return parse(std::string_view(ascii));
}

std::uint32_t TextNumber::toUint32(double value) {
    return static_cast<std::uint32_t>(wrapTo32Bits(value));
}

std::int32_t TextNumber::toInt32(double value) {
    const double wrapped = wrapTo32Bits(value);
    // The upper half stands for the negatives: 4294967295 becomes -1.
    return static_cast<std::int32_t>(wrapped >= 2147483648.0 ? wrapped - 4294967296.0 : wrapped);
}

bool TextNumber::parseWhole(std::u16string_view field, std::int64_t& out) {
    std::string ascii;
    for (char16_t c : field) {
        if (c > 0x7F)
            return false;
        ascii += static_cast<char>(c);
    }
    const char* end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, out);
    // from_chars stops at the first character it cannot use, so "12a" leaves stop short of end.
    return !ascii.empty() && error == std::errc() && stop == end;
}

}  // namespace farm
