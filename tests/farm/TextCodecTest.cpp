#include <gtest/gtest.h>

#include <string>

#include "farm/TextCodec.h"

namespace farm {
namespace {

TEST(TextCodec, RoundTripsAndRepairsDamagedBytes) {
    struct Case {
        std::string utf8;
        std::u16string text;
        bool roundTrips;
    };
    const Case cases[] = {
        {"", u"", true},
        {"abc;#", u"abc;#", true},
        {"\xC2\xBE\xE2\x80\x93", u"\u00BE\u2013", true},  // glyph-code units
        {"\xF0\x9F\x8C\xBB", u"\U0001F33B", true},        // beyond 16 bits
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b",
         false},                               // not a lead byte
        {"\xE2\x80", u"\uFFFD\uFFFD", false},  // cut short
        {"\xC2"
         "A",
         u"\uFFFD"
         "A",
         false},  // continuation missing
        {"\x80", u"\uFFFD", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCodec::fromUtf8(c.utf8), c.text) << c.utf8;
        if (c.roundTrips) {
            EXPECT_EQ(TextCodec::toUtf8(c.text), c.utf8);
        }
    }
    // A lone surrogate cannot be written as UTF-8: it becomes the replacement character.
    EXPECT_EQ(TextCodec::toUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace farm
