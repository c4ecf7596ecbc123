/*
 * Writes text and names as C++ source literals, throwing with the caller's position when the input
 * cannot be expressed. Text becomes a UTF-16 literal after decoding from UTF-8, while names are
 * limited to plain ASCII and only need quotes.
 */
#include "CppLiteral.h"

#include <cstdio>
#include <stdexcept>

#include "text/UnicodeText.h"

namespace catgen {

namespace {

std::u32string decodeUtf8(const std::string& bytes, const std::string& where) {
    try {
        return text::utf8ToUtf32(bytes, text::MalformedUtf8::Throw);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(where + e.what());
    }
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string textLiteral(const std::string& utf8, const std::string& where) {
    std::string out = "u\"";
    char buffer[16];
    for (char32_t cp : decodeUtf8(utf8, where)) {
        // Leaves only code points that fit one char16_t, so each character of the text is one unit
        // of the literal.
        if (cp > 0xFFFF || (cp >= 0xD800 && cp < 0xE000))
            throw std::runtime_error(where + "text holds a character outside the glyph code");
        if (cp == '\\' || cp == '"') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp >= 0x20 && cp < 0x7F) {
            out += static_cast<char>(cp);
        } else if (cp >= 0xA0) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
            out += buffer;
        } else {
            // Control units cannot be named by \u; a hex escape ends its literal.
            std::snprintf(buffer, sizeof buffer, "\\x%04X\" u\"", static_cast<unsigned>(cp));
            out += buffer;
        }
    }
    return out + "\"";
}

std::string nameLiteral(std::string_view name, const std::string& where) {
    // Quoted before the checks so that the error message can show the name.
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    if (name.empty())
        throw std::runtime_error(where + "a name is empty");
    for (char c : name) {
        if (!isNameCharacter(c))
            throw std::runtime_error(where + quoted + " is not a plain name");
    }
    return quoted;
}

}  // namespace catgen
