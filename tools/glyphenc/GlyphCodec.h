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

    // Accepts the table's letters and punctuation, digits, {n} placeholders, "\n", a ZWNJ
    // (breaks the join of the letters around it, stores nothing) and the characters the
    // table's notes map on purpose (Arabic yeh and kaf, Persian digits and punctuation).
    // Anything else, vowel marks included, throws EncodeError naming it and its place.
    std::u16string encode(std::u32string_view logical) const;
    // Logical Persian with ZWNJ restored where two letters that could join do not, and
    // punctuation as the font draws it; throws EncodeError naming an unknown code unit.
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
