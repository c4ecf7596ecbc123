/*
 * Shares one set of text data among the tests of a program. Each object is a function-local static
 * built on first use, and the chain runs from the generated resources to the glyph table, then to
 * the codec and fonts, so the order of calls does not matter.
 */
#include "TextTestData.h"

#include "Utf.h"

namespace texttest {

const text::Resources& generated() {
    static const auto resources = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    return resources;
}

const text::GlyphTable& table() {
    static const auto parsed = text::GlyphTable::parse(generated().text("fonts/glyphcode.tsv"));
    return parsed;
}

const glyphcode::GlyphCodec& codec() {
    static const glyphcode::GlyphCodec instance(table());
    return instance;
}

glyphcode::FontSet& fonts() {
    static glyphcode::FontSet set(generated(), table());
    return set;
}

std::u32string persian(std::string_view text) {
    return glyphcode::utf8ToCodePoints(text);
}

std::string utf8(std::u32string_view text) {
    return glyphcode::codePointsToUtf8(text);
}

std::string unescapeLineBreaks(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by 'n' is replaced, and both characters are consumed. A
        // backslash at the end or before another character is copied as it stands.
        if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

}  // namespace texttest
