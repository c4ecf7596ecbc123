/*
 * Checks the codec in both directions: Persian in reading order to the stored glyph code in visual
 * order, and back. Tables of short cases cover joining, ligatures, numbers, brackets and line
 * breaks, and the errors for characters that cannot be carried; a file of fixed texts adds longer
 * samples. The last tests run the built glyphenc program through a shell and compare its output
 * and exit status, so they need the tool built beforehand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "TextTestData.h"
#include "Utf.h"

using glyphcode::EncodeError;
using glyphcode::storedToUtf8;
using glyphcode::utf8ToStored;

namespace {

// Both sides are UTF-8 here: the logical text is turned into code points for the codec, and the
// stored units back into UTF-8 so that failures print readably.
std::string encoded(std::string_view logical) {
    return storedToUtf8(texttest::codec().encode(texttest::persian(logical)));
}

struct FixedText {
    std::string name;
    std::string stored;
    std::string persian;
};

std::vector<FixedText> fixedTexts() {
    std::ifstream in(FARM_SOURCE_DIR "/tests/text/fixed_texts.tsv");
    std::vector<FixedText> texts;
    std::string line;
    while (std::getline(in, line)) {
        // Skips blank lines, comments and the column header.
        if (line.empty() || line.front() == '#' || line.starts_with("name\t"))
            continue;
        // The tabs at `a` and `b` part the line into name, stored form and Persian. Line breaks
        // inside a field are written as \n and restored after the split, since a real one would
        // end the row.
        const auto a = line.find('\t');
        const auto b = line.find('\t', a + 1);
        texts.push_back({line.substr(0, a),
                         texttest::unescapeLineBreaks(line.substr(a + 1, b - a - 1)),
                         texttest::unescapeLineBreaks(line.substr(b + 1))});
    }
    return texts;
}

TEST(GlyphCodec, FixedTextsEncodeFromTheirPersianExactlyAsStored) {
    const auto texts = fixedTexts();
    // A file that cannot be opened reads as no lines, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(texts.empty());
    for (const auto& t : texts) {
        EXPECT_EQ(encoded(t.persian), t.stored) << t.name;
        EXPECT_EQ(texttest::utf8(texttest::codec().decode(utf8ToStored(t.stored))), t.persian)
            << t.name;
    }
}

TEST(GlyphCodec, LaysLinesOutInVisualOrder) {
    // The stored column reads left to right as drawn, so the last letter of a word comes first. In
    // the 12:30 case the word moves behind the time, yet the time's own characters stay in order.
    const struct {
        std::string logical;
        std::string stored;
    } cases[] = {
        {"سلام", "³°w"},             // lam-alef ligature, then meem final
        {"لاله", "¾²¯"},             // a ligature does not join forward
        {"می‌شود", "j¼{Â¶"},  // ZWNJ breaks the join and stores nothing
        {"میشود", "j¼zÃ¶"},
        {"12:30 ساعت", "S–Iw 12:30"},  // numbers keep their order
        {"پیشرفت 50%", "50% SÎozÃQ"},
        {"تراز {12} رسید", "kÃwn {12} pHoU"},
        {"(بازی)", "(ÁpIM)"},      // brackets are mirrored as the line turns
        {"از\nبازی", "pH\nÁpIM"},  // each line reversed on its own, top to bottom
        {"ء", "G"},
        {"", ""},
        // Arabic letters, Persian and Arabic-Indic digits, Persian punctuation, vowel marks
        {"پول کافي نيست", "SvÃº ÂÎI¨ Ï¼Q"},
        {"۲۳ ساعت", "S–Iw 23"},
        {"٢٣ ساعت؟", "?S–Iw 23"},
        {"آزمایش ۱۲۳٫۵", "123.5 yÄI¶pA"},
        // a ZWNJ beside a character that does not join is dropped: it cannot split a number
        {"غ 1\u200c2", "12 —"},
        {"غ 1\u200c.5", "1.5 —"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encoded(c.logical), c.stored) << c.logical;
    }
}

TEST(GlyphCodec, RejectsWhatTheGlyphCodeCannotCarryNamingCharacterAndPlace) {
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {"abc", "U+0061 'a' at line 1, column 1"},
        {"سلام 😀", "U+1F600 '😀' at line 1, column 6"},
        {"خط\nاول x", "U+0078 'x' at line 2, column 5"},
        {"مدرسة", "U+0629 'ة' at line 1, column 5"},
        {"«سلام»", "U+00AB '«' at line 1, column 1"},
        {"{x}", "U+007B '{' at line 1, column 1"},
        {"بازی;", "U+003B ';' at line 1, column 5"},
        {"سلام\tدنیا", "U+0009 at line 1, column 5"},
        // no glyph, so refused like any other character rather than dropped
        {"حتماً", "U+064B 'ً' at line 1, column 5"},
        {"خُرما", "U+064F 'ُ' at line 1, column 2"},
        {"سَلام", "U+064E 'َ' at line 1, column 2"},
        {"خانهٔ", "U+0654 'ٔ' at line 1, column 5"},
        {"خانۀ", "U+06C0 'ۀ' at line 1, column 4"},
        {"می\u200dشود", "U+200D at line 1, column 3"},  // invisible: named, not shown
    };
    for (const auto& c : cases) {
        try {
            texttest::codec().encode(texttest::persian(c.input));
            // Reached only when encode did not throw; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.input;
        } catch (const EncodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(GlyphCodec, DecodingNamesAnUnknownUnit) {
    // Columns here count stored units from the left, in visual order: after 'p', 'H' and a space
    // the unknown unit is the fourth.
    const struct {
        std::u16string stored;
        std::string message;
    } cases[] = {
        {u"pH \u4E00", "U+4E00 '\u4E00' at line 1, column 4"},
        {u"pH\n}", "U+007D '}' at line 2, column 1"},  // a brace that closes no placeholder
    };
    for (const auto& c : cases) {
        try {
            texttest::codec().decode(c.stored);
            ADD_FAILURE() << "accepted: " << storedToUtf8(c.stored);
        } catch (const EncodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

struct ToolRun {
    std::string output;  // standard output and error
    int status;
};

// The command goes through the shell, so arguments holding spaces or special characters must be
// quoted by the caller. Standard error is merged into the pipe to let one string hold both.
ToolRun runTool(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return {"cannot run " + command, -1};
    std::string output;
    char buffer[256];
    // fread returns 0 at the end of the output, which ends the loop; a shorter last block is
    // appended with its real length.
    while (const auto n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code itself; WEXITSTATUS takes the code out, so a
    // tool that returns 1 gives 1 here.
    return {output, WEXITSTATUS(status)};
}

const std::string TOOL_DIR = FARM_BINARY_DIR "/tools/glyphenc/";

TEST(GlyphCodec, OperatorToolPrintsTheStoredForm) {
    const struct {
        std::string args;
        std::string output;
        int status;
    } cases[] = {
        {"'خطا در تنظیمات ساعت!'", "!S–Iw RIµÃÊ¹U nj I‰i\n", 0},
        {"--decode '?j¼{ ¥IQ'", "پاک شود؟\n", 0},
        {"--decode '%, ¸Ã«ºn'", "رنگین ،٪\n", 0},
        {"'غ 1\u200c2'", "12 —\n", 0},  // ZWNJ between digits
        {"'news: خبر'",
         "glyphenc: the glyph code has no glyph for U+006E 'n' at line 1, column 1\n", 1},
        {"'حتماً'", "glyphenc: the glyph code has no glyph for U+064B 'ً' at line 1, column 5\n", 1},
    };
    for (const auto& c : cases) {
        const auto run = runTool(TOOL_DIR + "glyphenc " + c.args);
        // The whole output is compared, including the final line feed, so an extra warning from
        // the tool fails the case as well.
        EXPECT_EQ(run.output, c.output) << c.args;
        EXPECT_EQ(run.status, c.status) << c.args;
    }
}

// The encoder runs at build time and on servers without SDL; drawing is glyphdraw's.
TEST(GlyphCodec, EncoderLinksNoSdlAndHandsDrawingOn) {
    // ldd lists the shared libraries the program would load, including those its libraries bring
    // in.
    const auto libraries = runTool("ldd " + TOOL_DIR + "glyphenc");
    ASSERT_EQ(libraries.status, 0) << libraries.output;
    EXPECT_EQ(libraries.output.find("SDL"), std::string::npos) << libraries.output;

    const std::string png = testing::TempDir() + "glyphenc_render.png";
    // A picture left by an earlier run would otherwise satisfy the check below even if nothing was
    // drawn.
    std::remove(png.c_str());
    const auto drawn = runTool(TOOL_DIR + "glyphenc --render 'خالی' " + png + " --size 30");
    EXPECT_EQ(drawn.status, 0) << drawn.output;
    std::ifstream picture(png, std::ios::binary);
    // Every PNG file starts with the byte 0x89. get() returns it as the non-negative value 137, so
    // the comparison holds even where char is signed.
    EXPECT_TRUE(picture.good() && picture.get() == 0x89) << "a PNG at " << png;
    std::remove(png.c_str());
}

}  // namespace
