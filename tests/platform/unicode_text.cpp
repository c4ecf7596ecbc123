// Decoding UTF-8 under each policy for malformed bytes, and the UTF-16 edges of the texts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "text/UnicodeText.h"

namespace {

using text::MalformedUtf8;

// Each bad byte counts on its own: Replace puts one U+FFFD for it, not one per broken sequence, so
// E0 80 AF gives three, and Skip drops the same bytes. A good byte after a broken lead is kept,
// like the z after D8.
TEST(UnicodeText, EachPolicyTreatsEveryMalformedByteAlike) {
    struct Case {
        std::string utf8;
        std::u16string replaced;  // text::MalformedUtf8::Replace
        std::u16string skipped;   // text::MalformedUtf8::Skip
        // Counted in bytes from 0 to the lead of the failed sequence: E2 82 lacks its third byte,
        // yet the row says 0.
        int firstBadByte;         // where text::MalformedUtf8::Throw stops, -1 when valid
    };
    const Case cases[] = {
        {"", u"", u"", -1},
        {"Sara", u"Sara", u"Sara", -1},
        {"\xD8\xB3\xD8\xA7", u"\u0633\u0627", u"\u0633\u0627", -1},
        {"\xE2\x80\x93", u"\u2013", u"\u2013", -1},
        {"\xF0\x9F\x8C\xBB", u"\U0001F33B", u"\U0001F33B", -1},     // a surrogate pair in UTF-16
        {"a\xFFz", u"a\uFFFDz", u"az", 1},                          // starts nothing
        {"a\xD8z", u"a\uFFFDz", u"az", 1},                          // continuation missing
        {"\xE2\x82", u"\uFFFD\uFFFD", u"", 0},                      // cut off at the end
        {"\x80", u"\uFFFD", u"", 0},                                // a stray continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD", u"", 0},                      // overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", u"", 0},            // overlong '/'
        {"x\xED\xA0\x80", u"x\uFFFD\uFFFD\uFFFD", u"x", 1},         // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", u"", 0},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::utf8ToUtf16(c.utf8, text::MalformedUtf8::Replace), c.replaced) << c.utf8;
        EXPECT_EQ(text::utf8ToUtf16(c.utf8, text::MalformedUtf8::Skip), c.skipped) << c.utf8;
        // The two decoders must agree. The expected UTF-16 is turned into UTF-32, which joins the
        // pair D83C DF3B into the single U+1F33B, and compared with the direct decoding.
        EXPECT_EQ(text::toUtf32(c.replaced),
                  text::utf8ToUtf32(c.utf8, text::MalformedUtf8::Replace))
            << c.utf8;
        // Only valid rows can go back to the same bytes; in the others the bad bytes are already
        // lost.
        if (c.firstBadByte < 0) {
            EXPECT_EQ(text::toUtf8(c.replaced), c.utf8);
            EXPECT_EQ(text::toUtf8(text::utf8ToUtf32(c.utf8, text::MalformedUtf8::Throw)), c.utf8);
            continue;
        }
        try {
            text::utf8ToUtf32(c.utf8, text::MalformedUtf8::Throw);
            // Records the failure without leaving the loop, so the later rows still run.
            ADD_FAILURE() << "accepted: " << c.utf8;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "malformed UTF-8 at byte " + std::to_string(c.firstBadByte));
        }
    }
}

TEST(UnicodeText, WhatNoEncodingHoldsBecomesTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(text::toUtf8(std::u16string_view(u"a\xD800")), "a" + replacement);
    EXPECT_EQ(text::toUtf8(std::u16string_view(u"\xDC00z")), replacement + "z");
    EXPECT_EQ(text::toUtf32(std::u16string_view(u"\xDC00\xD800")), U"\uFFFD\uFFFD")
        << "a pair in the wrong order is two lone halves";
    // One past U+10FFFF, the last code point.
    EXPECT_EQ(text::toUtf8(std::u32string(1, char32_t{0x110000})), replacement);
    EXPECT_EQ(text::toUtf8(std::u32string(1, char32_t{0xD800})), replacement);
}

}  // namespace
