// The native text field: what typing, the length limit and backspace leave in it.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlTextInput.h"

using platform::sdl::SdlTextInput;

namespace {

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
