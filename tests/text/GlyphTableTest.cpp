/*
 * Checks the table that maps each stored 16-bit unit to the character drawn for it. The shared
 * game table is tested for sample mappings and for letter forms that are distinct; small tables
 * written in the test must be refused with the line at fault. The last test draws unknown units
 * and reads what is reported on standard error.
 */
#include <gtest/gtest.h>

#include <set>

#include "TextTestData.h"

using text::Form;
using text::GlyphTable;

namespace {

TEST(GlyphTable, GameTableDrawsEachUnitAsItsForm) {
    const struct {
        char16_t unit;
        char32_t drawn;
    } cases[] = {
        {u'A', U'\uFE81'},       // alef madda isolated
        {u'{', U'\uFEB7'},       // sheen initial, also the placeholder's opening brace
        {u'\u2013', U'\uFECB'},  // ain initial
        {u'\u00AF', U'\uFEFB'},  // lam-alef isolated
        {u'\u00C4', U'\uFBFE'},  // farsi yeh initial
        {u'0', U'\u06F0'},
        {u'9', U'\u06F9'},
        {u' ', U' '},
        {u'\n', U'\n'},
        // the texts are Persian: their punctuation is drawn in its Persian shape
        {u'?', U'\u061F'},
        {u',', U'\u060C'},
        {u'%', U'\u066A'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texttest::table().glyphFor(c.unit), c.drawn) << static_cast<int>(c.unit);
    }
    EXPECT_FALSE(texttest::table().glyphFor(u'\u4E00').has_value());
}

TEST(GlyphTable, EveryLetterFormHasItsOwnPresentationGlyph) {
    std::set<char32_t> seen;
    for (const auto& e : texttest::table().entries()) {
        // Entries of this form are not letter shapes, so neither rule below applies to them.
        if (e.form == Form::Self)
            continue;
        // The two Unicode blocks of Arabic presentation forms, A and B, where each joined shape of
        // a letter has a code point of its own.
        const bool presentationForm =
            (e.drawn >= 0xFB50 && e.drawn <= 0xFDFF) || (e.drawn >= 0xFE70 && e.drawn <= 0xFEFF);
        EXPECT_TRUE(presentationForm) << "unit " << static_cast<int>(e.unit);
        // insert() reports false in `second` when the character is already in the set, that is,
        // when an earlier unit draws the same shape.
        EXPECT_TRUE(seen.insert(e.drawn).second) << "two units draw " << static_cast<int>(e.drawn);
    }
}

TEST(GlyphTable, MalformedTablesAreRejectedNamingTheLine) {
    const std::string header = "unit\tdrawn\tletter\tform\tsource\n";
    const struct {
        std::string tsv;
        std::string message;
    } cases[] = {
        {header + "0041\tFE81\t0622\tisolated\tfixed\n0041\tFE82\t0622\tfinal\tfixed\n",
         "line 3: code unit U+0041 is already mapped on line 2"},
        {header + "00G1\tFE81\t0622\tisolated\tfixed\n", "line 2: \"00G1\" is not a hexadecimal"},
        {header + "0041\tFE81\t0622\tisolated\n", "line 2: expected 5 tab-separated fields"},
        {header + "0041\tFE81\t0622\tdiagonal\tfixed\n", "line 2: unknown form \"diagonal\""},
        {header + "10041\tFE81\t0622\tisolated\tfixed\n", "line 2: U+10041 is not a 16-bit"},
        {header + "0041\tFE81\t0622\tisolated\tguessed\n", "line 2: unknown source \"guessed\""},
    };
    for (const auto& c : cases) {
        try {
            GlyphTable::parse(c.tsv);
            ADD_FAILURE() << "accepted: " << c.tsv;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(GlyphTable, UnknownUnitsDrawAsAVisibleMarkReportedOnce) {
    // Parsed afresh instead of taken from texttest::table(), so the outcome does not depend on
    // what other tests have drawn through the shared one.
    const auto table = GlyphTable::parse(texttest::generated().text("fonts/glyphcode.tsv"));
    testing::internal::CaptureStderr();
    const auto first = table.toDrawn(u"A\u4E00 \u4E00\x01");
    const auto second = table.toDrawn(u"\u4E00");
    const std::string report = testing::internal::GetCapturedStderr();

    // 'A' is mapped and the space stays; the two unknown ideographs and the control character each
    // become U+FFFD, so the length is kept.
    EXPECT_EQ(first, std::u32string(U"\uFE81\uFFFD \uFFFD\uFFFD"));
    EXPECT_EQ(second, std::u32string(U"\uFFFD"));
    // U+4E00 is drawn three times over the two calls. Equal first and last positions mean it is
    // reported at most once; they are also equal when it is absent, which the next check rules
    // out.
    EXPECT_EQ(report.find("U+4E00"), report.rfind("U+4E00")) << report;
    EXPECT_NE(report.find("U+4E00"), std::string::npos) << report;
    EXPECT_NE(report.find("U+0001"), std::string::npos) << report;
}

}  // namespace
