#pragma once
// Turns Persian in logical order into the stored glyph code and back. A stored line is the
// shaped line reversed into visual order; placeholders {n} and numbers keep their own
// left-to-right order inside it.

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "text/GlyphTable.h"

namespace glyphcode {

// Text the glyph code cannot carry; the message names the character and its place.
class EncodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GlyphCodec {
  public:
    explicit GlyphCodec(const text::GlyphTable& table);

    // Accepts Persian and Arabic letters, ASCII, Persian or Arabic-Indic digits, {n}
    // placeholders, the table's punctuation, ZWNJ (breaks a join, stores nothing) and "\n".
    std::u16string encode(std::u32string_view logical) const;
    // Logical Persian with ZWNJ restored where two letters that could join do not, and the
    // Persian question mark and comma; throws EncodeError naming an unknown code unit.
    std::u32string decode(std::u16string_view stored) const;

  private:
    enum class Joining { None, Right, Dual };

    std::u16string encodeLine(std::u32string_view line, std::size_t lineNumber) const;
    std::u32string decodeLine(std::u32string_view line, std::size_t lineNumber) const;
    Joining joiningOf(const std::u32string& letter) const;

    std::map<std::pair<std::u32string, text::Form>, char16_t> unitOf_;
    std::map<std::u32string, Joining> joining_;
    std::set<char32_t> punctuation_;
    const text::GlyphTable& table_;
};

}  // namespace glyphcode
