// Turns the catalogue data (assets/catalogue) and the encoded names and descriptions into the
// C++ tables of the building and crop catalogues, so the numbers live in one place only.
//
// catgen <buildings.tsv> <crops.tsv> <icon_exceptions.tsv> <texts/buildings.tsv>
// <texts/crops.tsv> <texts/support.txt> <out.cpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/UnicodeText.h"

namespace {

constexpr int BUILDING_COUNT = 156;
constexpr int NUM_BUILDINGS = 39;
constexpr int CROP_COUNT = 15;
constexpr int ICON_EXCEPTION_COUNT = 29;

using Row = std::vector<std::string>;

struct Table {
    std::string path;
    Row header;
    std::vector<Row> rows;
    std::vector<int> lines;  // source line of each row

    std::string at(std::size_t row) const { return path + ":" + std::to_string(lines[row]); }
    std::size_t column(const std::string& name) const {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name)
                return i;
        }
        throw std::runtime_error(path + ": no column named " + name);
    }
};

Row split(const std::string& line) {
    Row fields;
    std::size_t begin = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos;
         tab = line.find('\t', begin)) {
        fields.push_back(line.substr(begin, tab - begin));
        begin = tab + 1;
    }
    fields.push_back(line.substr(begin));
    return fields;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing input file " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Lines starting with '#' are comments; the first other line names the columns.
Table readTable(const std::string& path) {
    Table table{path, {}, {}, {}};
    std::istringstream in(readAll(path));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        Row fields = split(line);
        if (table.header.empty()) {
            table.header = std::move(fields);
            continue;
        }
        if (fields.size() != table.header.size()) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " +
                                     std::to_string(fields.size()) + " fields, expected " +
                                     std::to_string(table.header.size()));
        }
        table.rows.push_back(std::move(fields));
        table.lines.push_back(number);
    }
    if (table.header.empty())
        throw std::runtime_error(path + ": no header line");
    return table;
}

long wholeNumber(const Table& table, std::size_t row, const std::string& column) {
    const std::string& text = table.rows[row][table.column(column)];
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size() || value < INT32_MIN || value > INT32_MAX) {
        throw std::runtime_error(table.at(row) + ": " + column + " is not a whole number: \"" +
                                 text + "\"");
    }
    return value;
}

void expectIds(const Table& table, int first, int count) {
    if (table.rows.size() != static_cast<std::size_t>(count)) {
        throw std::runtime_error(table.path + ": " + std::to_string(table.rows.size()) +
                                 " rows, expected " + std::to_string(count));
    }
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        if (wholeNumber(table, row, "id") != first + static_cast<long>(row)) {
            throw std::runtime_error(table.at(row) + ": id " + table.rows[row][table.column("id")] +
                                     " out of order, expected " + std::to_string(first + row));
        }
    }
}

void expectSameKey(const Table& data, const Table& texts, std::size_t row, const std::string& key) {
    const std::string& textKey = texts.rows[row][texts.column("key")];
    if (textKey != key) {
        throw std::runtime_error(texts.at(row) + ": key " + textKey + " does not match " + key +
                                 " of " + data.at(row));
    }
}

std::u32string decodeUtf8(const std::string& bytes, const std::string& where) {
    try {
        return text::utf8ToUtf32(bytes, text::MalformedUtf8::Throw);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
}

// A u"..." literal; every code unit outside printable ASCII is written as an escape.
std::string textLiteral(const std::string& utf8, const std::string& where) {
    std::string out = "u\"";
    char buffer[16];
    for (char32_t cp : decodeUtf8(utf8, where)) {
        if (cp > 0xFFFF || (cp >= 0xD800 && cp < 0xE000)) {
            throw std::runtime_error(where + ": text holds a character outside the glyph code");
        }
        if (cp == '\\' || cp == '"') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp >= 0x20 && cp < 0x7F) {
            out += static_cast<char>(cp);
        } else if (cp >= 0xA0) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
            out += buffer;
        } else {
            // Control units cannot be named by \u; a hex escape ends its literal.
            std::snprintf(buffer, sizeof buffer, "\\x%04X\" u\"", static_cast<unsigned>(cp));
            out += buffer;
        }
    }
    return out + "\"";
}

std::string buildingRecord(const Table& data, const Table& texts, std::size_t row) {
    const std::string key = data.rows[row][data.column("key")];
    expectSameKey(data, texts, row, key);
    for (char c : key) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
            throw std::runtime_error(data.at(row) + ": key " + key + " is not lower-case ASCII");
        }
    }
    std::string out = "    {" + textLiteral(texts.rows[row][texts.column("name")], texts.at(row)) +
                      ", \"" + key + "\"";
    for (const char* column :
         {"buildTime", "gold", "buildXp", "rainbow", "levelCap", "goldYield", "xpYeild",
          "yeildDuration", "sizeX", "sizeY", "pivotXfineTune", "pivotYfineTune"}) {
        out += ", " + std::to_string(wholeNumber(data, row, column));
    }
    return out + ", " + textLiteral(texts.rows[row][texts.column("description")], texts.at(row)) +
           "},\n";
}

std::string cropRecord(const Table& data, const Table& texts, std::size_t row) {
    const std::string key = data.rows[row][data.column("stem")];
    expectSameKey(data, texts, row, data.rows[row][data.column("constant")]);
    const std::string flag = data.rows[row][data.column("flag")];
    const bool seed = flag.rfind("SEED_", 0) == 0;
    if (!seed && flag.rfind("UPGRADE_", 0) != 0) {
        throw std::runtime_error(data.at(row) + ": flag " + flag +
                                 " is neither an upgrade nor a seed");
    }
    std::string out = "    {" + textLiteral(texts.rows[row][texts.column("name")], texts.at(row)) +
                      ", \"" + data.rows[row][data.column("constant")] + "\", \"" + key + "\"";
    for (const char* column : {"level", "growthTime", "price", "gold", "goldUpgraded", "xp",
                               "xpUpgraded", "questTarget"}) {
        out += ", " + std::to_string(wholeNumber(data, row, column));
    }
    return out + ", \"" + flag + "\", " + (seed ? "true" : "false") + "},\n";
}

// Every fragment names a prop (its icon is drawn from that prop), and none hides a later one:
// the first fragment a key contains decides, so a later fragment holding an earlier one would
// never be reached.
std::string iconExceptions(const Table& icons, const Table& buildings) {
    if (icons.rows.size() != static_cast<std::size_t>(ICON_EXCEPTION_COUNT)) {
        throw std::runtime_error(icons.path + ": " + std::to_string(icons.rows.size()) +
                                 " fragments, expected " + std::to_string(ICON_EXCEPTION_COUNT));
    }
    const std::size_t keyColumn = buildings.column("key");
    const std::size_t fragmentColumn = icons.column("fragment");
    std::string out;
    for (std::size_t row = 0; row < icons.rows.size(); ++row) {
        const std::string& fragment = icons.rows[row][fragmentColumn];
        if (std::none_of(buildings.rows.begin(), buildings.rows.end(),
                         [&](const Row& building) { return building[keyColumn] == fragment; })) {
            throw std::runtime_error(icons.at(row) + ": " + fragment + " is no building key");
        }
        for (std::size_t earlier = 0; earlier < row; ++earlier) {
            const std::string& before = icons.rows[earlier][fragmentColumn];
            if (fragment.find(before) != std::string::npos) {
                throw std::runtime_error(icons.at(row) + ": " + fragment + " is hidden by " +
                                         before + " of " + icons.at(earlier));
            }
        }
        out += "    \"" + fragment + "\",\n";
    }
    return out;
}

std::string generate(const std::vector<std::string>& inputs) {
    const Table buildings = readTable(inputs[0]);
    const Table crops = readTable(inputs[1]);
    const Table icons = readTable(inputs[2]);
    const Table buildingTexts = readTable(inputs[3]);
    const Table cropTexts = readTable(inputs[4]);
    std::string support = readAll(inputs[5]);
    while (!support.empty() && (support.back() == '\n' || support.back() == '\r'))
        support.pop_back();

    expectIds(buildings, 1, BUILDING_COUNT);
    expectIds(buildingTexts, 1, BUILDING_COUNT);
    expectIds(crops, 0, CROP_COUNT);
    expectIds(cropTexts, 0, CROP_COUNT);

    std::string out =
        "// Generated by tools/catgen from assets/catalogue and the encoded texts. Do not edit.\n"
        "#include \"farm/gameplay/BuildingsData.h\"\n"
        "#include \"farm/gameplay/CropsData.h\"\n"
        "#include \"farm/gameplay/StringsData.h\"\n\n"
        "namespace farm {\n\n"
        "const std::array<BuildingRecord, BuildingsData::NUM_BUILDINGS> "
        "BuildingsData::buildingsData = {{\n";
    for (std::size_t row = 0; row < buildings.rows.size(); ++row) {
        if (row == NUM_BUILDINGS) {
            out +=
                "}};\n\nconst std::array<BuildingRecord, BuildingsData::NUM_PROPS + "
                "BuildingsData::NUM_UPGRADES> BuildingsData::propsData = {{\n";
        }
        out += buildingRecord(buildings, buildingTexts, row);
    }
    out += "}};\n\nconst std::array<std::string_view, " + std::to_string(ICON_EXCEPTION_COUNT) +
           "> BuildingsData::propsIconExceptionList = {\n" + iconExceptions(icons, buildings) +
           "};\n\nconst std::array<CropRecord, CropsData::NUM_CROPS> CropsData::cropsData = {{\n";
    for (std::size_t row = 0; row < crops.rows.size(); ++row)
        out += cropRecord(crops, cropTexts, row);
    out += "}};\n\nconst std::u16string_view StringsData::SUPPORT_TEXT = " +
           textLiteral(support, inputs[5]) + ";\n\n}  // namespace farm\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::cerr << "usage: catgen <buildings.tsv> <crops.tsv> <icon_exceptions.tsv> "
                     "<texts/buildings.tsv> <texts/crops.tsv> <texts/support.txt> <out.cpp>\n";
        return 2;
    }
    try {
        const std::string code = generate({argv + 1, argv + 7});
        const std::filesystem::path out = argv[7];
        std::filesystem::create_directories(out.parent_path());
        const std::filesystem::path temporary = out.string() + ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary);
            file << code;
            if (!file)
                throw std::runtime_error("cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, out);
    } catch (const std::exception& e) {
        std::cerr << "catgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
