// The operator's news file: one line of glyph code, checked before the game can show it.

#include <gtest/gtest.h>

#include <fstream>

#include "GameGlyphTable.h"
#include "NewsLine.h"
#include "TestServer.h"

namespace server {
namespace {

// "!kÃºIµM oÊT¹¶", a fixed text of the game, as UTF-8 bytes of its code units.
const std::string GLYPH_LINE = "!kÃºIµM oÊT¹¶";

TEST(NewsLine, AcceptsGlyphCodeAndDropsTheLineEnd) {
    const auto& glyphs = gameGlyphTable();
    EXPECT_EQ(NewsLine::check(GLYPH_LINE + "\n", glyphs), GLYPH_LINE);
    EXPECT_EQ(NewsLine::check(GLYPH_LINE + "\r\n", glyphs), GLYPH_LINE);
    EXPECT_EQ(NewsLine::check("", glyphs), "");
}

TEST(NewsLine, RefusesWhatTheGameCannotDraw) {
    const struct {
        std::string bytes;
        const char* fault;
    } rows[] = {
        // Persian typed in Unicode instead of written with glyphenc.
        {"\xD8\xA8\xD8\xA7\xD8\xB1", "U+0628 at character 1"},
        {"\xff\xfe", "byte"},
        {GLYPH_LINE + "\n" + GLYPH_LINE, "one line"},
        {std::string(NewsLine::MAX_CHARACTERS + 1, '1'), "longer than"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fault);
        try {
            NewsLine::check(row.bytes, gameGlyphTable());
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.fault), std::string::npos) << e.what();
        }
    }
}

TEST(NewsLine, AFaultyNewVersionKeepsTheLineShown) {
    test::TempFolder folder;
    const auto file = folder.path() / "news.txt";
    std::ofstream(file) << GLYPH_LINE << "\n";
    NewsLine news(file, gameGlyphTable());
    EXPECT_EQ(news.text(), GLYPH_LINE);

    std::ofstream(file) << "\xD8\xA8\n";
    const auto fault = news.reload();
    EXPECT_NE(fault.find(file.string()), std::string::npos) << fault;
    EXPECT_EQ(news.text(), GLYPH_LINE);

    std::ofstream(file) << "S–Iw 23\n";
    EXPECT_EQ(news.reload(), "");
    EXPECT_EQ(news.text(), "S–Iw 23");
}

TEST(NewsLine, AMissingFileStopsTheStart) {
    EXPECT_THROW(NewsLine("/nonexistent/news.txt", gameGlyphTable()), std::runtime_error);
    EXPECT_EQ(NewsLine("", gameGlyphTable()).text(), "");
}

}  // namespace
}  // namespace server
