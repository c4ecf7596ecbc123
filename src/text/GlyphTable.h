#pragma once
// The glyph code of the game's texts: which Persian letter form each stored 16-bit code unit
// stands for, and what the font "f_yekan" draws for it.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace text {

// The table's name among the embedded resources.
inline constexpr std::string_view GLYPH_TABLE_RESOURCE = "fonts/glyphcode.tsv";

// Contextual form of a letter; Self marks a unit that stands for itself (digits, space,
// punctuation, the line break, the placeholder's closing brace).
enum class Form { Self, Isolated, Final, Medial, Initial };

struct GlyphEntry {
    char16_t unit = 0;
    char32_t drawn = 0;     // the presentation form (or the character itself) to draw
    std::u32string letter;  // the letter in Unicode; two letters for a lam-alef ligature
    Form form = Form::Self;
    bool assigned = false;  // completes the letter forms rather than coming from a fixed text
};

class GlyphTable {
  public:
    // What an unknown code unit draws as; Vazirmatn has U+FFFD but not U+25A1.
    static constexpr char32_t REPLACEMENT_MARK = U'\uFFFD';

    // Throws std::runtime_error naming the line of a malformed row or of a code unit that
    // is given a second time.
    static GlyphTable parse(std::string_view tsv);

    std::optional<char32_t> glyphFor(char16_t unit) const;
    const GlyphEntry* entry(char16_t unit) const;
    const std::vector<GlyphEntry>& entries() const { return entries_; }

    // The characters to draw, in stored order. An unknown unit becomes REPLACEMENT_MARK and
    // is reported on standard error the first time this table meets it.
    std::u32string toDrawn(std::u16string_view stored) const;

  private:
    std::vector<GlyphEntry> entries_;
    std::unordered_map<char16_t, std::size_t> byUnit_;
    mutable std::set<char16_t> reported_;
};

std::string_view formName(Form form);

}  // namespace text
