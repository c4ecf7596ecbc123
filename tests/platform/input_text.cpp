// The native text field: what typing, the length limit and backspace leave in it.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlTextInput.h"

using platform::sdl::SdlTextInput;
using platform::sdl::utf8ToUtf16;

namespace {

TEST(Utf8ToUtf16, DecodesAndSkipsMalformedBytes) {
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"Sara", u"Sara"},
        {"\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA7", u"\u0633\u0627\u0631\u0627"},
        {"\xF0\x9F\x8C\xBB", u"\U0001F33B"},  // outside the BMP: a surrogate pair
        {"a\xFFz", u"az"},                    // a byte that starts nothing
        {"a\xD8z", u"az"},                    // a lead byte without its continuation
        {"\xE2\x82", u""},                    // cut off at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.expected) << c.utf8;
}

TEST(SdlTextInput, TypingRespectsTheLimitAndBackspaceTakesWholeCharacters) {
    SdlTextInput input;
    std::vector<std::u16string> changes;
    input.type("ignored while hidden");
    input.show({0, 0, 100, 20, 20, {0, 0, 0, 255}, 5}, u"Ab",
               [&](const std::u16string& t) { changes.push_back(t); });
    input.type("c\n\td");  // control characters are dropped
    EXPECT_EQ(input.text(), u"Abcd");
    input.type("\xF0\x9F\x8C\xBB");  // a pair would pass the limit of five: refused whole
    EXPECT_EQ(input.text(), u"Abcd");
    input.backspace();
    input.type("\xF0\x9F\x8C\xBB");
    EXPECT_EQ(input.text(), u"Abc\U0001F33B");
    input.backspace();  // the pair goes as one
    EXPECT_EQ(input.text(), u"Abc");
    EXPECT_EQ(changes, (std::vector<std::u16string>{u"Abcd", u"Abc", u"Abc\U0001F33B", u"Abc"}));

    input.hide();
    input.backspace();
    EXPECT_EQ(input.text(), u"Abc") << "a hidden field takes no keys";
    input.show({0, 0, 100, 20, 20, {0, 0, 0, 255}, 2}, u"Long name");
    EXPECT_EQ(input.text(), u"Lo") << "the initial text is cut to the limit";
}

}  // namespace
