/*
 * Converts text line by line between logical Persian and stored units. The constructor turns the
 * glyph table into lookup maps, which encoding and decoding then only read. Encoding normalises
 * the characters, cuts them into letters, breaks, atoms and marks, picks each letter's form from
 * its neighbours and writes the tokens last first. Decoding cuts a stored line into pieces,
 * reverses them and puts a ZWNJ back where the forms show a broken join. Both directions find
 * numbers and placeholders with atomLength, so what was kept whole on the way in is read whole on
 * the way out.
 */
#include "GlyphCodec.h"

#include <algorithm>
#include <vector>

#include "Lines.h"
#include "Utf.h"

namespace glyphcode {

using text::Form;

namespace {

constexpr char32_t ZWNJ = U'\u200C';
constexpr char32_t LAM = U'\u0644';

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool isAlef(char32_t c) {
    return c == U'\u0627' || c == U'\u0622' || c == U'\u0623' || c == U'\u0625';
}

// Length of the left-to-right run starting at `pos`: "{n}", or a number with inner
// separators and a trailing percent sign, as bidi keeps "12:30" and "50%" together.
std::size_t atomLength(std::u32string_view s, std::size_t pos) {
    // A placeholder needs at least one digit and its closing brace: "{12}" gives 4, while "{}" and
    // "{a}" give 0 and are left to the caller's other branches.
    if (s[pos] == U'{') {
        std::size_t end = pos + 1;
        while (end < s.size() && isDigit(s[end]))
            ++end;
        return end > pos + 1 && end < s.size() && s[end] == U'}' ? end + 1 - pos : 0;
    }
    if (!isDigit(s[pos]))
        return 0;
    std::size_t end = pos;
    while (end < s.size() && isDigit(s[end]))
        ++end;
    // A separator counts only with a digit right after it: "12:30" gives 5, but "12." gives 2 and
    // its full stop becomes a mark of its own.
    while (end + 1 < s.size() &&
           std::u32string_view(U".,:/").find(s[end]) != std::u32string_view::npos &&
           isDigit(s[end + 1])) {
        ++end;
        while (end < s.size() && isDigit(s[end]))
            ++end;
    }
    if (end < s.size() && s[end] == U'%')
        ++end;
    return end - pos;
}

// Typed characters written on purpose as one the table has; the table's notes list them.
char32_t normalised(char32_t c) {
    // Runs before numbers are cut out, so a Persian 1, U+066B and a Persian 5 become "1.5" and
    // stay one atom.
    switch (c) {
        case U'\u064A':
        case U'\u0649':
            return U'\u06CC';
        case U'\u0643':
            return U'\u06A9';
        case U'\u061F':
            return U'?';
        case U'\u060C':
        case U'\u066C':
            return U',';
        case U'\u066A':
            return U'%';
        case U'\u066B':
            return U'.';
        default:
            break;
    }
    if (c >= U'\u06F0' && c <= U'\u06F9')
        return U'0' + (c - U'\u06F0');
    if (c >= U'\u0660' && c <= U'\u0669')
        return U'0' + (c - U'\u0660');
    return c;
}

// Reversing a line would leave its brackets facing the wrong way, so each is swapped for its
// partner. The swap undoes itself, which lets encoding and decoding share it.
char32_t mirrored(char32_t c) {
    if (c == U'(')
        return U')';
    if (c == U')')
        return U'(';
    return c;
}

// Converts each line (numbered from 1) on its own; the line breaks stay where they were.
template <typename Out, typename ConvertLine>
Out byLine(std::u32string_view text, ConvertLine convertLine) {
    Out out;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before every line but the first, so "a\n", which splits into "a" and an
        // empty line, keeps its final break.
        if (i > 0)
            out.push_back('\n');
        out += convertLine(lines[i], i + 1);
    }
    return out;
}

std::string place(std::size_t lineNumber, std::size_t column) {
    return "line " + std::to_string(lineNumber) + ", column " + std::to_string(column);
}

// Shown as well as named, unless it is invisible: a control or a format character.
std::string describe(char32_t c) {
    const bool invisible = c < 0x20 || c == 0x7F || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
                           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
                           c == 0xFEFF;
    std::string out = codePointName(c);
    if (!invisible)
        out += " '" + codePointsToUtf8(std::u32string(1, c)) + "'";
    return out;
}

}  // namespace

// The codec keeps a reference to the table, so the table must outlive it.
GlyphCodec::GlyphCodec(const text::GlyphTable& table) : table_(table) {
    for (const auto& e : table.entries()) {
        if (e.form == Form::Self) {
            // Line breaks are handled by byLine and digits by atomLength. A closing brace belongs
            // only to a placeholder, so a lone one is not accepted as punctuation.
            if (e.unit != u'\n' && e.unit != u'}' && !isDigit(e.unit))
                punctuation_.insert(e.unit);
            continue;
        }
        unitOf_[{e.letter, e.form}] = e.unit;
        // The lookup also creates an entry for a letter with only an isolated form. It stays at
        // None, yet encodeLine still recognises it as a letter.
        Joining& j = joining_[e.letter];
        if (e.form == Form::Medial || e.form == Form::Initial) {
            j = Joining::Dual;
        } else if (e.form == Form::Final && j == Joining::None) {
            // Final raises only None, so the order of the table's rows does not matter: a final
            // row after an initial one leaves the letter Dual.
            j = Joining::Right;
        }
    }
}

GlyphCodec::Joining GlyphCodec::joiningOf(const std::u32string& letter) const {
    const auto it = joining_.find(letter);
    return it == joining_.end() ? Joining::None : it->second;
}

std::u16string GlyphCodec::encode(std::u32string_view logical) const {
    return byLine<std::u16string>(
        logical, [this](std::u32string_view line, std::size_t n) { return encodeLine(line, n); });
}

std::u16string GlyphCodec::encodeLine(std::u32string_view line, std::size_t lineNumber) const {
    // Normalised, each character remembering its column for error messages. A ZWNJ beside a
    // character that does not join has nothing to break; it goes before numbers are cut out,
    // so that one between two digits cannot split a number in two and swap its halves.
    std::u32string text;
    std::vector<std::size_t> columns;
    const auto joins = [this](char32_t c) {
        return joiningOf(std::u32string(1, c)) != Joining::None;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char32_t c = normalised(line[i]);
        // The next character is normalised before the test, as an Arabic yeh is known to the table
        // only by its Persian form. A ZWNJ at either end of the line is dropped as well.
        if (c == ZWNJ && (text.empty() || !joins(text.back()) || i + 1 == line.size() ||
                          !joins(normalised(line[i + 1])))) {
            continue;
        }
        text.push_back(c);
        // Dropped characters shift the positions in text, so the original column, counted from 1,
        // is kept beside each character.
        columns.push_back(i + 1);
    }

    struct Item {
        enum Kind { Letter, Break, Atom, Mark } kind;
        std::u32string value;
        std::size_t column;
    };
    std::vector<Item> items;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = text[pos];
        const std::size_t column = columns[pos];
        if (const auto n = atomLength(text, pos); n > 0) {
            items.push_back({Item::Atom, text.substr(pos, n), column});
            // Must come before the single-letter test, which would take the lam alone and lose the
            // ligature. The pair is one item and later one unit; a ZWNJ between the two keeps them
            // apart.
            pos += n;
        } else if (c == LAM && pos + 1 < text.size() && isAlef(text[pos + 1])) {
            items.push_back({Item::Letter, text.substr(pos, 2), column});
            pos += 2;
        } else if (joining_.contains(std::u32string(1, c))) {
            items.push_back({Item::Letter, std::u32string(1, c), column});
            ++pos;
        } else if (c == ZWNJ) {
            items.push_back({Item::Break, {}, column});
            ++pos;
        } else if (punctuation_.contains(c)) {
            items.push_back({Item::Mark, std::u32string(1, mirrored(c)), column});
            ++pos;
        } else {
            // Names the character as it was typed, not its normalised form.
            throw EncodeError("the glyph code has no glyph for " + describe(line[column - 1]) +
                              " at " + place(lineNumber, column));
        }
    }

    // A break, a mark, an atom and the end of the line all count as None. That is how a ZWNJ cuts
    // a join, so breaks must stay in items until the forms are chosen.
    const auto joiningAt = [&](std::size_t k) {
        return k < items.size() && items[k].kind == Item::Letter ? joiningOf(items[k].value)
                                                                 : Joining::None;
    };
    std::vector<std::u16string> tokens;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& item = items[k];
        if (item.kind == Item::Break)
            continue;
        if (item.kind != Item::Letter) {
            tokens.emplace_back(item.value.begin(), item.value.end());
            continue;
        }
        const Joining self = joiningOf(item.value);
        // A join needs a Dual letter before it and any joining letter after it. For Dual, Right,
        // Dual the forms are Initial, Final and Isolated, because the Right letter does not reach
        // forward.
        const bool joinsBack = k > 0 && joiningAt(k - 1) == Joining::Dual && self != Joining::None;
        const bool joinsForward = self == Joining::Dual && joiningAt(k + 1) != Joining::None;
        const Form form = joinsBack ? (joinsForward ? Form::Medial : Form::Final)
                                    : (joinsForward ? Form::Initial : Form::Isolated);
        const auto unit = unitOf_.find({item.value, form});
        if (unit == unitOf_.end()) {
            throw EncodeError("the glyph code has no " + std::string(text::formName(form)) +
                              " form of " + describe(line[item.column - 1]) + " at " +
                              place(lineNumber, item.column));
        }
        tokens.emplace_back(1, unit->second);
    }
    std::u16string stored;
    // Whole tokens are reversed, not characters: letters A and B followed by "12" are stored as
    // "12", B, A, with the digits in reading order.
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it)
        stored += *it;
    return stored;
}

std::u32string GlyphCodec::decode(std::u16string_view stored) const {
    const std::u32string wide(stored.begin(), stored.end());
    return byLine<std::u32string>(
        wide, [this](std::u32string_view line, std::size_t n) { return decodeLine(line, n); });
}

std::u32string GlyphCodec::decodeLine(std::u32string_view line, std::size_t lineNumber) const {
    struct Piece {
        std::u32string text;
        const text::GlyphEntry* letter;
    };
    std::vector<Piece> pieces;  // in stored order
    for (std::size_t pos = 0; pos < line.size();) {
        // Tried before the table lookup, so a closing brace that reaches the lookup has no
        // placeholder around it and is refused.
        if (const auto n = atomLength(line, pos); n > 0) {
            pieces.push_back({std::u32string(line.substr(pos, n)), nullptr});
            pos += n;
            continue;
        }
        const auto* e =
            line[pos] <= 0xFFFF ? table_.entry(static_cast<char16_t>(line[pos])) : nullptr;
        if (e == nullptr || e->unit == u'}') {
            throw EncodeError("unknown code unit " + describe(line[pos]) + " at " +
                              place(lineNumber, pos + 1));
        }
        if (e->form == Form::Self) {
            // Punctuation is written as the font draws it: "?" is the Persian question mark.
            const auto* shown = table_.entry(static_cast<char16_t>(mirrored(e->unit)));
            pieces.push_back({std::u32string(1, shown ? shown->drawn : e->unit), nullptr});
        } else {
            pieces.push_back({e->letter, e});
        }
        ++pos;
    }
    // From here on the pieces are in logical order, which the test of neighbouring letters below
    // depends on.
    std::reverse(pieces.begin(), pieces.end());

    const auto connectsForward = [](Form f) { return f == Form::Medial || f == Form::Initial; };
    const auto connectsBack = [](Form f) { return f == Form::Medial || f == Form::Final; };
    std::u32string out;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const auto* prev = k > 0 ? pieces[k - 1].letter : nullptr;
        const auto* cur = pieces[k].letter;
        // Two isolated Dual letters side by side would have been stored as initial and final, so a
        // ZWNJ must have parted them. After a Right letter no join was possible and none is added;
        // atoms and marks have no letter and are skipped.
        if (prev != nullptr && cur != nullptr && !connectsForward(prev->form) &&
            !connectsBack(cur->form) && joiningOf(prev->letter) == Joining::Dual &&
            joiningOf(cur->letter) != Joining::None) {
            out.push_back(ZWNJ);
        }
        out += pieces[k].text;
    }
    return out;
}

}  // namespace glyphcode
