/*
 * Checks the game's generated Persian texts against what they must agree with: their label boxes
 * and fonts, the glyph table, the codec, and the catalogue's keys and yields. The generated set is
 * loaded once and shared; whole-set checks walk placed(), catalogue checks walk the buildings and
 * crops and look up rows by id. The later tests run in a temporary copy of the source texts, which
 * they encode afresh to compare with the generated set, damage to see the error, or use as the
 * place for a contact sheet.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "ContactSheet.h"
#include "GameTexts.h"
#include "TextTestData.h"
#include "Utf.h"

using glyphcode::GameTexts;

namespace {

const GameTexts& texts() {
    static const GameTexts loaded = GameTexts::fromResources(texttest::generated());
    return loaded;
}

std::string decoded(std::u16string_view stored) {
    return texttest::utf8(texttest::codec().decode(stored));
}

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are, which the tests that rewrite source files depend on.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Columns by header name of one of the catalogue's tables, keyed by id.
std::map<int, std::map<std::string, std::string>> catalogue(const std::string& file) {
    std::istringstream in(readFile(std::string(FARM_SOURCE_DIR) + "/assets/catalogue/" + file));
    std::vector<std::string> header;
    std::map<int, std::map<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        // The first line that is neither empty nor a # comment is the header; the lines after it
        // are rows.
        if (header.empty()) {
            header = fields;
            continue;
        }
        // The first column must hold the id: std::stoi throws when it does not start with a
        // number. A repeated id writes into the same row, so the map then holds fewer rows than
        // the table has lines.
        auto& row = rows[std::stoi(fields.at(0))];
        // Cells pair with headers by position. std::getline yields no cell for an empty last
        // column, so such a row simply lacks that key, and at() with it throws.
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
    }
    return rows;
}

std::size_t words(const std::string& text) {
    std::size_t count = 0;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        ++count;
    return count;
}

TEST(GameTexts, EveryTextFitsItsLabelInTheGameFont) {
    for (const auto& text : texts().placed()) {
        // The label's own size and weight pick the font, since the same text has a different width
        // in each.
        const auto& font = texttest::fonts().get(text.box.fontSize, text.box.bold);
        const auto size = font.measure(text.stored);
        EXPECT_TRUE(glyphcode::fits(font, text))
            << text.label << ": " << size.width << " wide, " << size.lines << " lines, room "
            << text.box.width << " x " << text.box.height << " at size " << text.box.fontSize;
    }
}

// The font files themselves, asked directly whether they have a glyph.
class VazirmatnFile {
  public:
    explicit VazirmatnFile(const std::string& name) {
        TTF_Init();
        // SDL_RWFromConstMem does not copy, and the font reads its glyphs from the stream as they
        // are needed, so these bytes must outlive font_. The argument 1 makes SDL_ttf close the
        // stream along with the font.
        const auto bytes = texttest::generated().get("fonts/" + name);
        font_ =
            TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 20);
    }
    ~VazirmatnFile() {
        if (font_ != nullptr)
            TTF_CloseFont(font_);
        // TTF_Init and TTF_Quit are counted, so two of these objects can be alive together and the
        // library stays up until the last one goes. The font has to be closed before that.
        TTF_Quit();
    }
    // A copy would close the same font twice and unbalance the count of TTF_Quit calls.
    VazirmatnFile(const VazirmatnFile&) = delete;
    VazirmatnFile& operator=(const VazirmatnFile&) = delete;

    bool opened() const { return font_ != nullptr; }
    bool hasGlyph(char32_t c) const {
        return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0;
    }

  private:
    TTF_Font* font_ = nullptr;
};

TEST(GameTexts, EveryCodeUnitHasAGlyphInBothWeights) {
    const VazirmatnFile regular("Vazirmatn-Regular.ttf");
    const VazirmatnFile bold("Vazirmatn-Bold.ttf");
    ASSERT_TRUE(regular.opened() && bold.opened());
    for (const auto& text : texts().placed()) {
        for (const char16_t unit : text.stored) {
            // The fonts are asked for the drawn character, not the stored unit: the unit 'A', for
            // example, is drawn as U+FE81. Without a mapping there is nothing to ask for, so the
            // test stops here.
            const auto glyph = texttest::table().glyphFor(unit);
            ASSERT_TRUE(glyph.has_value()) << text.label << ": unit " << static_cast<int>(unit);
            // A line break is laid out, not drawn, so the fonts need no glyph for it.
            if (*glyph == U'\n')
                continue;
            EXPECT_TRUE(regular.hasGlyph(*glyph) && bold.hasGlyph(*glyph))
                << text.label << ": no glyph for " << glyphcode::codePointName(*glyph);
        }
    }
    // Unknown units are drawn as this mark, which no shipped text has to contain, so the loop
    // above would not notice it missing.
    EXPECT_TRUE(regular.hasGlyph(text::GlyphTable::REPLACEMENT_MARK));
}

TEST(GameTexts, EveryTextDecodesToPersianThatEncodesBackToItself) {
    for (const auto& text : texts().placed()) {
        const auto persian = texttest::codec().decode(text.stored);
        // The round trip must give back the very same units, which shows that decoding loses
        // nothing the encoder needs to choose letter forms and order. A unit the codec does not
        // know makes decode throw.
        EXPECT_EQ(texttest::codec().encode(persian), text.stored) << text.label;
    }
}

TEST(GameTexts, KeysFollowTheCatalogue) {
    const auto buildings = catalogue("buildings.tsv");
    // With equal sizes, and each text's id found by at(), neither side can have an entry the other
    // lacks as long as the ids are distinct.
    ASSERT_EQ(buildings.size(), texts().buildings.size());
    for (const auto& b : texts().buildings)
        EXPECT_EQ(buildings.at(b.id).at("key"), b.key) << b.id;
    const auto crops = catalogue("crops.tsv");
    ASSERT_EQ(crops.size(), texts().crops.size());
    for (const auto& c : texts().crops)
        EXPECT_EQ(crops.at(c.id).at("constant"), c.key) << c.id;
}

// A yield in a description names its amount and its period as the catalogue has them.
TEST(GameTexts, DescriptionsStateTheRealYields) {
    const auto buildings = catalogue("buildings.tsv");
    for (const auto& b : texts().buildings) {
        const auto& row = buildings.at(b.id);
        const int period = std::stoi(row.at("yeildDuration"));
        const std::string text = decoded(b.description);
        // Buildings whose key starts with coin_ must have no description; all others must have
        // one.
        if (b.key.starts_with("coin_")) {
            EXPECT_TRUE(text.empty()) << b.key;
            continue;
        }
        EXPECT_FALSE(text.empty()) << b.key;
        // A period of 0 leaves no yield to look for, and the text is then only required not to be
        // empty.
        if (period == 0)
            continue;
        const int gold = std::stoi(row.at("goldYield"));
        // Gold takes precedence: a building that yields both is checked for its gold only. With
        // goldYield 0 and xpYeild 5 the amount is "5", followed by the word for points instead of
        // the one for coins.
        const std::string amount = std::to_string(gold > 0 ? gold : std::stoi(row.at("xpYeild")));
        // The period is in seconds. 86400 becomes "every day"; 7200 becomes "every 2 hours", as
        // 7200 / 3600 = 2. The division drops any part of an hour, so 5400 would read as 1.
        const std::string every =
            period == 86400 ? "هر روز" : "هر " + std::to_string(period / 3600) + " ساعت";
        EXPECT_NE(text.find(every + " " + amount + (gold > 0 ? " سکه" : " امتیاز")),
                  std::string::npos)
            << b.key << ": " << text;
    }
}

TEST(GameTexts, NamesAreShortAndTheStoryHasItsFiveLines) {
    for (const auto& b : texts().buildings) {
        const auto n = words(decoded(b.name));
        EXPECT_TRUE(n >= 1 && n <= 3) << b.key << ": " << decoded(b.name);
    }
    for (const auto& c : texts().crops) {
        const auto n = words(decoded(c.name));
        EXPECT_TRUE(n >= 1 && n <= 2) << c.key << ": " << decoded(c.name);
    }
    std::istringstream story(decoded(texts().story));
    for (std::string line; std::getline(story, line);) {
        // Counted in code points, not bytes: a Persian letter takes two bytes in UTF-8, so 80
        // letters would measure 160 in the string itself.
        const auto length = texttest::persian(line).size();
        EXPECT_TRUE(length >= 72 && length <= 88) << length << ": " << line;
    }
}

class TextSources : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running at the same time
        // do not share a folder.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("golzar_texts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left the folder behind, and std::filesystem::copy
        // reports an error when a file is already there.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(std::string(FARM_SOURCE_DIR) + "/assets/texts", dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

TEST_F(TextSources, ShippedSourcesEncodeToTheGeneratedTexts) {
    const auto fresh = GameTexts::encodeSources(dir_, texttest::codec());
    EXPECT_EQ(fresh.placed().size(), texts().placed().size());
    // Texts are compared by position, so both sets must list them in the same order; the label
    // printed is the generated set's.
    for (std::size_t i = 0; i < fresh.placed().size(); ++i) {
        EXPECT_EQ(fresh.placed()[i].stored, texts().placed()[i].stored)
            << texts().placed()[i].label;
    }
}

TEST_F(TextSources, EditorHabitsChangeNothing) {
    for (const std::string file : {"buildings.tsv", "story.txt", "guide.txt", "gift.txt"}) {
        std::string text = readFile(dir_ / file);
        std::string windows = "\xEF\xBB\xBF";
        // Each file is rewritten as some editors save it: a UTF-8 byte order mark in front, every
        // line feed turned into carriage return and line feed, and an extra line end after the
        // last. "a\nb" becomes the mark, then "a\r\nb\r\n".
        for (const char c : text)
            windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(dir_ / file, std::ios::binary) << windows << "\r\n";
    }
    const auto fresh = GameTexts::encodeSources(dir_, texttest::codec());
    for (std::size_t i = 0; i < fresh.placed().size(); ++i) {
        EXPECT_EQ(fresh.placed()[i].stored, texts().placed()[i].stored)
            << texts().placed()[i].label;
    }
}

TEST_F(TextSources, DamagedSourcesFailNamingFileAndPlace) {
    // Each case replaces the first occurrence of `from` in `file` by `to`, and `message` must be
    // part of the error. Dropping one "---" line joins two guide sections, giving 6 instead of 7,
    // while doubling it leaves an empty section between the two marks.
    const struct {
        std::string file;
        std::string from;
        std::string to;
        std::string message;
    } cases[] = {
        {"buildings.tsv", "\tباغچه\t", "\tباغچهx\t",
         "buildings.tsv:2 (name): the glyph code has no glyph for U+0078 'x'"},
        {"buildings.tsv", "2\tworker_house\t", "3\tworker_house\t",
         "buildings.tsv:3 (id): expected id 2"},
        {"buildings.tsv", "id\tkey\tname\tdescription", "id\tkey\tname",
         "buildings.tsv:1: the first line must be the header"},
        {"crops.tsv", "\tسوسن\n", "\n", "crops.tsv:5: expected 3 tab-separated columns, found 2"},
        {"story.txt", "\n", " ", "story.txt: expected 5 lines"},
        {"guide.txt", "\n---\n", "\n", "guide.txt: expected 7 sections, found 6"},
        {"guide.txt", "\n---\n", "\n---\n---\n", "a guide section is empty"},
        {"gift.txt", "!", "!\nو", "gift.txt: expected one line of text"},
    };
    for (const auto& c : cases) {
        const auto path = dir_ / c.file;
        const std::string original = readFile(path);
        std::string damaged = original;
        const auto at = damaged.find(c.from);
        // If the sources are reworded and `from` is no longer there, the test stops here, since
        // the unchanged file would be accepted and prove nothing.
        ASSERT_NE(at, std::string::npos) << c.file << ": " << c.from;
        damaged.replace(at, c.from.size(), c.to);
        std::ofstream(path, std::ios::binary) << damaged;
        try {
            GameTexts::encodeSources(dir_, texttest::codec());
            ADD_FAILURE() << "accepted damaged " << c.file;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The original goes back before the next case, so that each run sees one damaged file
        // only.
        std::ofstream(path, std::ios::binary) << original;
    }
}

TEST_F(TextSources, ContactSheetShowsEveryText) {
    std::ostringstream legend;
    const auto files = glyphcode::writeContactSheet(
        texts().placed(),
        [](int size, bool bold) -> const glyphcode::GameFont& {
            return texttest::fonts().get(size, bold);
        },
        dir_ / "sheet.png", legend);
    ASSERT_FALSE(files.empty());
    for (const auto& f : files)
        EXPECT_GT(std::filesystem::file_size(f), 1000u) << f;
    const std::string listed = legend.str();
    // The legend must have one line for each text, and none of them may carry the mark for a text
    // that overflows its label.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'),
              static_cast<long>(texts().placed().size()));
    EXPECT_EQ(listed.find("DOES NOT FIT"), std::string::npos) << listed;
}

}  // namespace
