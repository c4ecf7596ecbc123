/*
 * Loads the game's texts from a set of small files, checks their shape, and writes them out again
 * as glyph code. encodeSources and fromResources differ only in the two callbacks they hand to
 * readAll: one reads a directory and encodes plain text, the other reads resources that already
 * hold glyph code. Both therefore pass the same checks on ids, keys and counts. writeGenerated
 * produces the files that fromResources reads, in the same layout, and placed pairs the loaded
 * texts with the boxes they are shown in.
 */
#include "GameTexts.h"

#include <charconv>
#include <functional>
#include <stdexcept>

#include "Files.h"
#include "Utf.h"
#include "text/GlyphTable.h"

namespace glyphcode {

namespace {

constexpr std::string_view BUILDINGS_FILE = "buildings.tsv";
constexpr std::string_view CROPS_FILE = "crops.tsv";
constexpr std::string_view SUPPORT_FILE = "support.txt";
constexpr std::string_view GIFT_FILE = "gift.txt";
constexpr std::string_view SAVE_DAMAGED_FILE = "save_damaged.txt";
constexpr std::string_view SAVE_FAILING_FILE = "save_failing.txt";
constexpr std::string_view RESET_RESTART_FILE = "reset_restart.txt";
constexpr std::string_view RESTORE_RESTART_FILE = "restore_restart.txt";
constexpr std::string_view STORY_FILE = "story.txt";
constexpr std::string_view GUIDE_FILE = "guide.txt";
// The headers serve both reading, where the first line must match exactly, and writing, so a
// changed column needs readAll and writeGenerated changed with it.
constexpr std::string_view BUILDINGS_HEADER = "id\tkey\tname\tdescription";
constexpr std::string_view CROPS_HEADER = "id\tkey\tname";
// Compared with the whole line, so "----" or a break followed by a space counts as text.
constexpr std::string_view SECTION_BREAK = "---";

// Reads a file of the set by its name; turns one text field into stored glyph code, `where`
// naming the field for error messages.
using ReadFile = std::function<std::string(std::string_view name)>;
using ToStored = std::function<std::u16string(std::string_view text, const std::string& where)>;

// Always returns at least one part, and keeps empty ones: "a\t" gives "a" and "". The parts are
// views, so the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// Without what editors add: a byte-order mark, carriage returns, final line breaks.
std::string cleaned(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    // Carriage returns go before the final line breaks are stripped; otherwise the loop would stop
    // at the first one in an ending of "\r\n\r\n".
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The fields point into the file's text, which the caller must keep alive; line counts from 1 for
// error messages.
struct Row {
    std::size_t line;
    std::vector<std::string_view> fields;
};

// Returns the rows below the header, each with exactly as many fields as the header has, so
// callers can index the fields without checking.
std::vector<Row> tableRows(std::string_view text, std::string_view header, std::string_view file) {
    const auto lines = split(text, '\n');
    if (lines.empty() || lines.front() != header) {
        throw std::runtime_error(std::string(file) + ":1: the first line must be the header \"" +
                                 std::string(header) + "\"");
    }
    const std::size_t columns = split(header, '\t').size();
    std::vector<Row> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        // An empty last field survives the split, so a building row that ends in a tab has an
        // empty description and still has four columns.
        Row row{i + 1, split(lines[i], '\t')};
        if (row.fields.size() != columns) {
            throw std::runtime_error(std::string(file) + ":" + std::to_string(row.line) +
                                     ": expected " + std::to_string(columns) +
                                     " tab-separated columns, found " +
                                     std::to_string(row.fields.size()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string where(std::string_view file, std::size_t line, std::string_view column) {
    return std::string(file) + ":" + std::to_string(line) + " (" + std::string(column) + ")";
}

// Checks what the two tables share: id, key and name in the first three fields. The description is
// not looked at, so it may be empty.
void checkRow(const Row& row, int expectedId, std::string_view file) {
    int id = -1;
    const auto field = row.fields[0];
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), id);
    // The number must fill the whole field: "7" and "07" pass for 7, while "7x", " 7" and an empty
    // field fail.
    if (ec != std::errc() || ptr != field.data() + field.size() || id != expectedId) {
        throw std::runtime_error(where(file, row.line, "id") + ": expected id " +
                                 std::to_string(expectedId) + ", found \"" + std::string(field) +
                                 "\"");
    }
    // The same letters, digits and '_' everywhere, compared as plain characters so that no locale
    // can widen the set.
    const auto key = row.fields[1];
    const bool keyValid =
        !key.empty() &&
        key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
            std::string_view::npos;
    if (!keyValid)
        throw std::runtime_error(where(file, row.line, "key") + ": \"" + std::string(key) +
                                 "\" is not a key");
    if (row.fields[2].empty())
        throw std::runtime_error(where(file, row.line, "name") + ": the name is empty");
}

void checkCount(std::size_t found, int expected, std::string_view file, std::string_view what) {
    if (found != static_cast<std::size_t>(expected)) {
        throw std::runtime_error(std::string(file) + ": expected " + std::to_string(expected) +
                                 " " + std::string(what) + ", found " + std::to_string(found));
    }
}

// The files are read in a fixed order and the first error ends the run by an exception, so a
// returned GameTexts has passed every check here. Text reaches toStored only after the shape of
// its row or file has been checked, except for the closing count checks.
GameTexts readAll(const ReadFile& read, const ToStored& toStored) {
    GameTexts texts;
    const std::string buildings = cleaned(read(BUILDINGS_FILE));
    for (const Row& row : tableRows(buildings, BUILDINGS_HEADER, BUILDINGS_FILE)) {
        // Building ids start at 1 and follow the row order. With two buildings loaded the next row
        // must carry id 3, so a gap, a duplicate or a swapped pair fails at its own line.
        const int id = static_cast<int>(texts.buildings.size()) + 1;
        checkRow(row, id, BUILDINGS_FILE);
        texts.buildings.push_back(
            {id, std::string(row.fields[1]),
             toStored(row.fields[2], where(BUILDINGS_FILE, row.line, "name")),
             toStored(row.fields[3], where(BUILDINGS_FILE, row.line, "description"))});
    }
    checkCount(texts.buildings.size(), BUILDING_COUNT, BUILDINGS_FILE, "buildings");

    const std::string crops = cleaned(read(CROPS_FILE));
    for (const Row& row : tableRows(crops, CROPS_HEADER, CROPS_FILE)) {
        // Crop ids start at 0, unlike those of the buildings.
        const int id = static_cast<int>(texts.crops.size());
        checkRow(row, id, CROPS_FILE);
        texts.crops.push_back({id, std::string(row.fields[1]),
                               toStored(row.fields[2], where(CROPS_FILE, row.line, "name"))});
    }
    checkCount(texts.crops.size(), CROP_COUNT, CROPS_FILE, "crops");

    // Final line breaks are already gone here, so any break left means a second line of text.
    const auto oneLine = [&](std::string_view file) {
        const std::string text = cleaned(read(file));
        if (text.empty() || text.find('\n') != std::string::npos) {
            throw std::runtime_error(std::string(file) + ": expected one line of text");
        }
        return toStored(text, std::string(file));
    };
    texts.support = oneLine(SUPPORT_FILE);
    texts.gift = oneLine(GIFT_FILE);
    texts.saveDamaged = oneLine(SAVE_DAMAGED_FILE);
    texts.saveFailing = oneLine(SAVE_FAILING_FILE);
    texts.resetRestart = oneLine(RESET_RESTART_FILE);
    texts.restoreRestart = oneLine(RESTORE_RESTART_FILE);

    const std::string story = cleaned(read(STORY_FILE));
    // Blank lines inside the story count too. The text is then converted whole, with its line
    // breaks in it.
    checkCount(split(story, '\n').size(), STORY_LINE_COUNT, STORY_FILE, "lines");
    texts.story = toStored(story, std::string(STORY_FILE));

    std::string section;
    std::size_t sectionStart = 1;
    const auto endSection = [&](std::size_t line) {
        // Two breaks in a row, a break at either end of the file or an empty file all end up here.
        if (section.empty()) {
            throw std::runtime_error(std::string(GUIDE_FILE) + ":" + std::to_string(line) +
                                     ": a guide section is empty");
        }
        texts.guide.push_back(toStored(section, where(GUIDE_FILE, sectionStart, "section")));
        section.clear();
        sectionStart = line + 1;
    };
    const std::string guideText = cleaned(read(GUIDE_FILE));
    const auto guideLines = split(guideText, '\n');
    for (std::size_t i = 0; i < guideLines.size(); ++i) {
        if (guideLines[i] == SECTION_BREAK) {
            endSection(i + 1);
            continue;
        }
        // The line break goes in front of each line but the first. Blank lines at the start of a
        // section therefore vanish, while those further in are kept: "", "a", "", "b" becomes
        // "a\n\nb".
        if (!section.empty())
            section.push_back('\n');
        section.append(guideLines[i]);
    }
    // No break follows the last section, so it is closed here.
    endSection(guideLines.size());
    checkCount(texts.guide.size(), GUIDE_SECTION_COUNT, GUIDE_FILE, "sections");
    return texts;
}

}  // namespace

// Turns the plain UTF-8 sources into glyph code. An encoding error is thrown again with the
// directory, file, line and column in front, since the conversion is given the text alone.
GameTexts GameTexts::encodeSources(const std::filesystem::path& textsDir, const GlyphCodec& codec) {
    return readAll([&](std::string_view name) { return readFile(textsDir / name); },
                   [&](std::string_view text, const std::string& at) {
                       try {
                           return codec.encode(utf8ToCodePoints(text));
                       } catch (const std::exception& e) {
                           throw std::runtime_error((textsDir / at).string() + ": " + e.what());
                       }
                   });
}

// The resources already hold glyph code as UTF-8, so this only changes the representation and
// needs no codec.
GameTexts GameTexts::fromResources(const text::Resources& resources) {
    return readAll(
        [&](std::string_view name) { return resources.text("texts/" + std::string(name)); },
        [](std::string_view text, const std::string&) { return utf8ToStored(text); });
}

// Each text's resource name is "texts/" plus its file name, the name that fromResources asks for;
// a file renamed here must be renamed on both sides.
void GameTexts::writeGenerated(const std::filesystem::path& outDir,
                               const std::filesystem::path& tableFile) const {
    std::filesystem::create_directories(outDir);
    std::string manifest;
    // Writes one file and adds its manifest line: resource name, tab, absolute path. The absolute
    // path keeps the manifest usable from another working directory.
    const auto emit = [&](std::string_view resource, std::string_view file,
                          std::string_view content) {
        writeFile(outDir / file, content);
        manifest +=
            std::string(resource) + "\t" + std::filesystem::absolute(outDir / file).string() + "\n";
    };

    // Fields are written without escaping, so a tab or line break within one would split the row
    // when it is read back.
    std::string table = std::string(BUILDINGS_HEADER) + "\n";
    for (const auto& b : buildings) {
        table += std::to_string(b.id) + "\t" + b.key + "\t" + storedToUtf8(b.name) + "\t" +
                 storedToUtf8(b.description) + "\n";
    }
    emit("texts/buildings.tsv", BUILDINGS_FILE, table);

    table = std::string(CROPS_HEADER) + "\n";
    for (const auto& c : crops) {
        table += std::to_string(c.id) + "\t" + c.key + "\t" + storedToUtf8(c.name) + "\n";
    }
    emit("texts/crops.tsv", CROPS_FILE, table);

    emit("texts/support.txt", SUPPORT_FILE, storedToUtf8(support));
    emit("texts/gift.txt", GIFT_FILE, storedToUtf8(gift));
    emit("texts/save_damaged.txt", SAVE_DAMAGED_FILE, storedToUtf8(saveDamaged));
    emit("texts/save_failing.txt", SAVE_FAILING_FILE, storedToUtf8(saveFailing));
    emit("texts/reset_restart.txt", RESET_RESTART_FILE, storedToUtf8(resetRestart));
    emit("texts/restore_restart.txt", RESTORE_RESTART_FILE, storedToUtf8(restoreRestart));
    emit("texts/story.txt", STORY_FILE, storedToUtf8(story));
    std::string guideText;
    for (const auto& s : guide) {
        // The break goes between sections only, as readAll would reject an empty section after a
        // final one.
        if (!guideText.empty())
            guideText.append("\n").append(SECTION_BREAK).append("\n");
        guideText += storedToUtf8(s);
    }
    emit("texts/guide.txt", GUIDE_FILE, guideText);
    emit(text::GLYPH_TABLE_RESOURCE, "glyphcode.tsv", readFile(tableFile));
    // Written last, so a failure in an earlier file leaves no new manifest behind.
    writeFile(outDir / "manifest.tsv", manifest);
}

// Texts come out in a fixed order with labels that tell them apart, such as "guide section 1" for
// index 0.
std::vector<PlacedText> GameTexts::placed() const {
    std::vector<PlacedText> out;
    for (const auto& b : buildings) {
        out.push_back({"building " + std::to_string(b.id) + " " + b.key + " name", b.name,
                       boxes::BUILDING_NAME});
        out.push_back({"building " + std::to_string(b.id) + " " + b.key + " description",
                       b.description, boxes::BUILDING_DESCRIPTION});
    }
    for (const auto& c : crops) {
        out.push_back({"crop " + std::to_string(c.id) + " " + c.key, c.name, boxes::CROP_NAME});
    }
    out.push_back({"support heading", support, boxes::SUPPORT});
    out.push_back({"gift congratulation", gift, boxes::GIFT});
    out.push_back({"damaged save message", saveDamaged, boxes::YES_NO_MESSAGE});
    out.push_back({"failing saves message", saveFailing, boxes::YES_NO_MESSAGE});
    out.push_back({"reset restart message", resetRestart, boxes::YES_NO_MESSAGE});
    out.push_back({"restore restart message", restoreRestart, boxes::YES_NO_MESSAGE});
    out.push_back({"story", story, boxes::STORY});
    // Stops at the shorter of the two lists, so neither is indexed past its end.
    for (std::size_t i = 0; i < guide.size() && i < boxes::GUIDE_SECTIONS.size(); ++i) {
        out.push_back(
            {"guide section " + std::to_string(i + 1), guide[i], boxes::GUIDE_SECTIONS[i]});
    }
    return out;
}

}  // namespace glyphcode
