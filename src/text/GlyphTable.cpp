/*
 * Reads a tab-separated table that maps 16-bit code units to the characters to draw, and converts
 * stored text with it. parse throws at the first bad row, so a table it returns has exactly one
 * entry for each unit listed. Entries keep the order of the rows, and byUnit_ holds their indexes;
 * entry does the lookup on which glyphFor and toDrawn build. An unknown unit does not stop
 * toDrawn.
 */
#include "text/GlyphTable.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace text {

namespace {

// The order must match that of Form: parseForm turns an index into a Form, and formName turns it
// back.
constexpr std::array<std::string_view, 5> FORM_NAMES = {"self", "isolated", "final", "medial",
                                                        "initial"};

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        // Without a further tab the length is huge and substr cuts it at the end of the line. A
        // trailing tab gives a last, empty field. The fields are views into `line`.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

// Built by appending: gcc 12 warns falsely about "literal" + std::string in this file.
std::string quoted(std::string_view field) {
    std::string out(1, '"');
    out.append(field);
    out.push_back('"');
    return out;
}

// Being noreturn lets parseForm end in this call without returning a value.
[[noreturn]] void fail(std::size_t lineNumber, const std::string& what) {
    throw std::runtime_error("glyph table line " + std::to_string(lineNumber) + ": " + what);
}

char32_t parseHex(std::string_view field, std::size_t lineNumber) {
    unsigned value = 0;
    const auto* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, 16);
    // from_chars stops at the first character that does not fit, so `ptr != end` is what rejects
    // "12G" or "0x41". The last test keeps the value within Unicode.
    if (field.empty() || ec != std::errc() || ptr != end || value > 0x10FFFF) {
        fail(lineNumber, quoted(field) + " is not a hexadecimal code point");
    }
    return static_cast<char32_t>(value);
}

// "0644+0627" gives two letters. A stray plus, as in "0644+", leaves an empty piece, which
// parseHex rejects.
std::u32string parseLetters(std::string_view field, std::size_t lineNumber) {
    std::u32string letters;
    std::size_t start = 0;
    while (true) {
        const auto plus = field.find('+', start);
        letters.push_back(parseHex(field.substr(start, plus - start), lineNumber));
        if (plus == std::string_view::npos)
            break;
        start = plus + 1;
    }
    return letters;
}

Form parseForm(std::string_view field, std::size_t lineNumber) {
    for (std::size_t i = 0; i < FORM_NAMES.size(); ++i) {
        if (FORM_NAMES[i] == field)
            return static_cast<Form>(i);
    }
    fail(lineNumber, "unknown form " + quoted(field));
}

std::string hexName(char32_t c) {
    std::array<char, 16> buffer{};
    // Pads to at least four digits, so 0x41 becomes U+0041. Even eight digits fit the buffer.
    std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(c));
    return buffer.data();
}

}  // namespace

std::string_view formName(Form form) {
    return FORM_NAMES[static_cast<std::size_t>(form)];
}

GlyphTable GlyphTable::parse(std::string_view tsv) {
    GlyphTable table;
    std::unordered_map<char16_t, std::size_t> definedOnLine;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < tsv.size()) {
        auto end = tsv.find('\n', start);
        if (end == std::string_view::npos)
            end = tsv.size();
        std::string_view line = tsv.substr(start, end - start);
        // For a last line without a line break this passes the end of the text, which ends the
        // loop.
        start = end + 1;
        // Comments, blank lines and the heading count too, so the numbers in messages match the
        // text.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || line.starts_with("unit\t"))
            continue;

        const auto fields = splitTabs(line);
        if (fields.size() != 5)
            fail(lineNumber, "expected 5 tab-separated fields");
        const char32_t unit = parseHex(fields[0], lineNumber);
        if (unit > 0xFFFF)
            fail(lineNumber, hexName(unit) + " is not a 16-bit code unit");
        // Braces evaluate their values from left to right, so the leftmost malformed field among
        // these is the one reported.
        GlyphEntry entry{static_cast<char16_t>(unit), parseHex(fields[1], lineNumber),
                         parseLetters(fields[2], lineNumber), parseForm(fields[3], lineNumber),
                         fields[4] == "assigned"};
        // The entry above took anything but "assigned" as false; here only "fixed" passes for
        // that.
        if (fields[4] != "assigned" && fields[4] != "fixed") {
            fail(lineNumber, "unknown source " + quoted(fields[4]));
        }
        // emplace leaves an existing element alone, so on a duplicate `it` still gives the line of
        // the first definition.
        const auto [it, fresh] = definedOnLine.emplace(entry.unit, lineNumber);
        if (!fresh) {
            fail(lineNumber, "code unit " + hexName(unit) + " is already mapped on line " +
                                 std::to_string(it->second) + "; a unit may have one glyph only");
        }
        // The size before push_back is the index the entry is about to get. Indexes stay right
        // when the vector grows, where pointers would not.
        table.byUnit_.emplace(entry.unit, table.entries_.size());
        table.entries_.push_back(std::move(entry));
    }
    return table;
}

// The pointer leads into entries_, so it must not outlive the table.
const GlyphEntry* GlyphTable::entry(char16_t unit) const {
    const auto it = byUnit_.find(unit);
    return it == byUnit_.end() ? nullptr : &entries_[it->second];
}

std::optional<char32_t> GlyphTable::glyphFor(char16_t unit) const {
    const GlyphEntry* e = entry(unit);
    if (e == nullptr)
        return std::nullopt;
    return e->drawn;
}

// Each unit gives exactly one character, so positions match those in `stored`. Units are looked up
// singly; surrogate pairs are not joined.
std::u32string GlyphTable::toDrawn(std::u16string_view stored) const {
    std::u32string drawn;
    drawn.reserve(stored.size());
    for (const char16_t unit : stored) {
        if (const auto glyph = glyphFor(unit)) {
            drawn.push_back(*glyph);
            continue;
        }
        drawn.push_back(REPLACEMENT_MARK);
        // insert succeeds only the first time a unit is met, which keeps repeated text from
        // filling the log.
        if (reported_.insert(unit).second) {
            std::fprintf(stderr, "f_yekan: code unit %s is not in the glyph table; drawn as %s\n",
                         hexName(unit).c_str(), hexName(REPLACEMENT_MARK).c_str());
        }
    }
    return drawn;
}

}  // namespace text
