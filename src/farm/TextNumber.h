#pragma once
// Numbers read from saved text fields. A field is a number only as a whole (blanks around it
// ignored); anything else reads as 0, so a damaged save never stops the game.

#include <cstdint>
#include <string>
#include <string_view>

namespace farm {

struct TextNumber {
    // The field's value, or 0 when it is not a decimal number.
    static double parse(std::u16string_view field);
    static double parse(std::string_view field);
    // A whole decimal number and nothing else, blanks included; false leaves `out` unspecified.
    static bool parseWhole(std::u16string_view field, std::int64_t& out);
    // Cut toward zero and wrapped to 32 bits ("-1" → 4294967295 unsigned).
    static std::uint32_t toUint32(double value);
    static std::int32_t toInt32(double value);
};

}  // namespace farm
