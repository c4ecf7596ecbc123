#include <gtest/gtest.h>

#include "farm/XORcipher.h"

namespace farm {
namespace {

class Cipher : public ::testing::Test {
  protected:
    ~Cipher() override { XORcipher::reset(); }
};

TEST_F(Cipher, RoundTripsEveryKindOfText) {
    const std::u16string key(XORcipher::DEFAULT_KEY);
    std::u16string longer;
    for (int i = 0; i < 120; ++i)
        longer += static_cast<char16_t>(u'a' + i % 26);
    const struct {
        const char* what;
        std::u16string plain;
    } cases[] = {
        {"empty", u""},
        {"ASCII", u"2;3;1718000000000;0;Sara;250;180;"},
        {"the key's own character at its place", std::u16string(1, key[0]) + u"x" + key[2]},
        {"Persian", u"\u0633\u0627\u0631\u0627;\u06AF\u0644\u0632\u0627\u0631"},
        {"a surrogate pair", u"a\U0001F33Bb"},
        {"longer than the key", longer},
    };
    for (const auto& c : cases) {
        const std::string ciphered = XORcipher::encode(c.plain);
        EXPECT_EQ(ciphered.find_first_of("\r\n"), std::string::npos) << c.what;
        EXPECT_EQ(ciphered.size() % 4, 0u) << c.what;
        EXPECT_EQ(XORcipher::decode(ciphered), c.plain) << c.what;
        EXPECT_EQ(XORcipher::decodeStrict(ciphered), c.plain) << c.what;
    }
}

TEST_F(Cipher, KnownFormsAndTheKeyRepeating) {
    EXPECT_EQ(XORcipher::encode(u""), "");
    // 'A' ^ 'Q' = 0x10.
    EXPECT_EQ(XORcipher::encode(u"A"), "EA==");
    // The key's own first unit gives a zero unit, kept as the byte 0.
    EXPECT_EQ(XORcipher::encode(u"Q"), "AA==");

    // With an empty key the XOR is undone nowhere: decoding shows the raw XOR.
    const std::string ciphered = XORcipher::encode(std::u16string(52, u'Q'));
    XORcipher::KEY.clear();
    const std::u16string raw = XORcipher::decode(ciphered);
    ASSERT_EQ(raw.size(), 52u);
    EXPECT_EQ(raw[50], u'Q' ^ u'S') << "the key's last unit";
    EXPECT_EQ(raw[51], u'\0') << "unit 51 takes the key's first unit again";
    EXPECT_EQ(XORcipher::decode(XORcipher::encode(u"plain")), u"plain");
    EXPECT_EQ(XORcipher::encode(u"A"), "QQ==") << "an empty key leaves every unit unchanged";
}

TEST_F(Cipher, DecodeToleratesLinesAndMissingPaddingButStrictRefusesGarbage) {
    const std::string ciphered = XORcipher::encode(u"a farm of 12 gardens");
    std::string unpadded = ciphered;
    while (unpadded.back() == '=')
        unpadded.pop_back();
    std::string wrapped = ciphered;
    wrapped.insert(8, "\r\n");
    for (const std::string& form : {unpadded, wrapped, " " + ciphered + "\n"})
        EXPECT_EQ(XORcipher::decodeStrict(form), u"a farm of 12 gardens") << form;

    const std::string bad[] = {
        "@@@@",       // not the alphabet
        "QUJD=RA==",  // padding inside
        "A",          // one letter cannot be a byte
        "QUJDRA===",  // too much padding
        "/w==",       // the byte 0xFF is no UTF-8
        "wKA=",       // an overlong form
        "7aCA",       // an encoded surrogate
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(XORcipher::decodeStrict(text).has_value()) << text;
        EXPECT_NO_THROW(XORcipher::decode(text)) << text;
    }
}

}  // namespace
}  // namespace farm
