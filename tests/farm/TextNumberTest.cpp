/*
 * Checks how a text field becomes a 32-bit number. Each field is parsed once into a double, which
 * is then converted both unsigned and signed, so the two columns describe the same 32 bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "farm/TextNumber.h"

namespace farm {
namespace {

TEST(TextNumber, ReadsWholeFieldsAndWrapsTo32Bits) {
    struct Case {
        std::u16string field;
        std::uint32_t asUnsigned;
        std::int32_t asSigned;
    };
    // Fractions are cut towards zero and the rest wraps modulo 2^32: -1.9 becomes -1, or
    // 4294967295 unsigned, and 4294967297 becomes 1. A field that is not a number from end to end,
    // such as "12abc", gives 0, though spaces around it are allowed.
    const Case cases[] = {
        {u"250", 250, 250},    {u"", 0, 0},
        {u"  42 ", 42, 42},    {u"12abc", 0, 0},
        {u"abc", 0, 0},        {u"-1", 4294967295u, -1},
        {u"1.9", 1, 1},        {u"-1.9", 4294967295u, -1},
        {u"+7", 7, 7},         {u"1e3", 1000, 1000},
        {u"2.5E1", 25, 25},    {u".5", 0, 0},
        {u"5.", 5, 5},         {u"4294967296", 0, 0},
        {u"4294967297", 1, 1}, {u"2147483648", 2147483648u, -2147483647 - 1},
        {u"1e400", 0, 0},      {u"Infinity", 0, 0},
        {u"NaN", 0, 0},        {u"0x10", 0, 0},
        {u"1 2", 0, 0},        {u"e5", 0, 0},
        {u"1e", 0, 0},         {u"-", 0, 0},
        {u"\u06F5", 0, 0},
    };
    for (const Case& c : cases) {
        const double value = TextNumber::parse(c.field);
        EXPECT_EQ(TextNumber::toUint32(value), c.asUnsigned)
            << std::string(c.field.begin(), c.field.end());
        EXPECT_EQ(TextNumber::toInt32(value), c.asSigned)
            << std::string(c.field.begin(), c.field.end());
    }
}

}  // namespace
}  // namespace farm
