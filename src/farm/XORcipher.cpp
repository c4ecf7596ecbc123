/*
 * Encoding XORs the 16-bit units, turns them into UTF-8 and then into Base64; decoding walks the
 * same steps backwards. The lenient decode first tries the strict one and converts again with
 * replacements only when that fails. Both directions read the shared KEY at the moment of the
 * call, so changing it between an encode and its decode yields a different text.
 */
#include "farm/XORcipher.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "farm/TextCodec.h"
#include "text/UnicodeText.h"

namespace farm {

std::u16string XORcipher::KEY{DEFAULT_KEY};

namespace {

std::u16string xorWithKey(std::u16string text) {
    const std::u16string& key = XORcipher::KEY;
    // An empty key leaves the text as it is; the remainder by a length of 0 below would be
    // undefined.
    if (key.empty())
        return text;
    // XOR undoes itself, so this one loop serves both encoding and decoding.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(text[i] ^ key[i % key.size()]);
    return text;
}

bool isBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// The bytes of standard Base64 with blanks anywhere and the padding optional; nullopt for
// anything else.
std::optional<std::string> fromBase64(std::string_view text) {
    std::string letters;
    letters.reserve(text.size());
    std::size_t padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        // Padding may only close the text: a letter after the first '=' refuses the whole.
        if (padding > 0 || !isBase64Letter(c))
            return std::nullopt;
        letters += c;
    }
    const std::size_t tail = letters.size() % 4;
    // A single leftover letter carries 6 bits, too few for a byte. Padding, when given, must fill
    // the group exactly: "QQ==" and "QQ" pass, "QQ=" does not.
    if (tail == 1 || padding > 2 || (padding > 0 && tail + padding != 4))
        return std::nullopt;
    // The block decoder takes whole groups of four, so left-out padding is put back. "QQ" becomes
    // "QQ==", decodes to 3 bytes, and the 2 missing ones are cut off again to leave 1.
    const std::size_t missing = tail == 0 ? 0 : 4 - tail;
    letters.append(missing, '=');
    std::string bytes(letters.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(letters.data()),
                                       static_cast<int>(letters.size()));
    if (length < 0)
        return std::nullopt;
    // The block decoder counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(length) - missing);
    return bytes;
}

// UTF-16 of well-formed UTF-8, zero bytes included.
std::optional<std::u16string> fromStrictUtf8(std::string_view bytes) {
    try {
        return text::utf8ToUtf16(bytes, text::MalformedUtf8::Throw);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace

std::string XORcipher::encode(std::u16string_view plain) {
    const std::string bytes = TextCodec::toUtf8(xorWithKey(std::u16string(plain)));
    // Four letters for each group of three bytes, a begun one included: 4 bytes need 8 letters.
    // The zero that the encoder writes after them falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::u16string XORcipher::decode(std::string_view ciphered) {
    if (auto plain = decodeStrict(ciphered))
        return *plain;
    const auto bytes = fromBase64(ciphered);
    // Bad Base64 ends as an empty text. With bad UTF-8 the replacement characters are XORed too,
    // so they do not show up as U+FFFD.
    return xorWithKey(TextCodec::fromUtf8(bytes ? *bytes : std::string()));
}

std::optional<std::u16string> XORcipher::decodeStrict(std::string_view ciphered) {
    const auto bytes = fromBase64(ciphered);
    if (!bytes)
        return std::nullopt;
    auto text = fromStrictUtf8(*bytes);
    if (!text)
        return std::nullopt;
    return xorWithKey(std::move(*text));
}

void XORcipher::reset() {
    KEY = DEFAULT_KEY;
}

}  // namespace farm
