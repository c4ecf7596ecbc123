/*
 * Turns tab-separated catalogue files into typed, checked rows and stops at the first fault with
 * an exception. A Table loads the whole file and holds its cells as text; readRecords then walks a
 * list of columns and fills one struct per row through member pointers. The public readers supply
 * those lists and add the rules of their own table, such as the order of ids or unique names. Rows
 * remember their line in the file, so checks made after parsing can still point to it.
 */
#include "catalogue/CatalogueReader.h"

#include <charconv>
#include <fstream>
#include <set>
#include <stdexcept>
#include <variant>

namespace catalogue {

namespace {

// Empty cells are kept, so the cell count is the number of tabs plus one: "a", two tabs and "b"
// give three cells, and a trailing tab gives an empty last one. The field count check in Table
// relies on this.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // For the last cell tab is npos, and the huge length that results is cut by substr at the
        // end of the line.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// Looks for repeated names first, because the comparison below would also reject them but with a
// less telling message. Order counts as well: the right columns in another order fail.
void checkHeader(const std::string& path, int line, const std::vector<std::string>& cells,
                 const std::vector<std::string>& columns) {
    std::set<std::string> seen;
    for (const std::string& cell : cells) {
        if (!seen.insert(cell).second)
            throw std::runtime_error(where(path, line) + "column " + cell + " appears twice");
    }
    if (cells != columns) {
        throw std::runtime_error(where(path, line) + "header does not list the columns " +
                                 joined(columns));
    }
}

// The two bounds choose the letter case, 'a' to 'z' or 'A' to 'Z'. With the lower-case pair
// "fountain_1" passes, while "1_pond", "Pond" and the empty text fail.
bool isIdentifier(std::string_view text, char lowest, char highest) {
    if (text.empty() || text[0] < lowest || text[0] > highest)
        return false;
    for (char c : text) {
        const bool letter = c >= lowest && c <= highest;
        if (!letter && !(c >= '0' && c <= '9') && c != '_')
            return false;
    }
    return true;
}

// One column of a record table: its name in the header and the field its cells fill.
template <class Record>
struct Column {
    const char* name;
    // The type of the member decides how a cell is read: int members go through Table::number,
    // strings are copied as they stand.
    std::variant<int Record::*, std::string Record::*> field;
};

// The column list serves both as the expected header and as the map to the fields, so its order
// must be that of the file. Record also needs an int member called line, which is set here and is
// not a column.
template <class Record>
std::vector<Record> readRecords(const std::string& path,
                                const std::vector<Column<Record>>& columns) {
    std::vector<std::string> names;
    for (const Column<Record>& column : columns)
        names.emplace_back(column.name);
    const Table table(path, names);
    std::vector<Record> out(table.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        out[row].line = table.line(row);
        for (const Column<Record>& column : columns) {
            if (const auto number = std::get_if<int Record::*>(&column.field))
                out[row].*(*number) = table.number(row, column.name);
            else
                out[row].*std::get<std::string Record::*>(column.field) =
                    table.text(row, column.name);
        }
    }
    return out;
}

// Compares each id with its position, so gaps, repeats and swapped rows all fail. Afterwards a
// record with a given id sits at index id - first. Positions count records, not file lines: with
// first 1, the third record must have id 3.
template <class Record>
void expectIdsFrom(const std::string& path, const std::vector<Record>& records, int first) {
    for (std::size_t row = 0; row < records.size(); ++row) {
        const int expected = first + static_cast<int>(row);
        if (records[row].id != expected) {
            throw std::runtime_error(where(path, records[row].line) + "id " +
                                     std::to_string(records[row].id) + " out of order, expected " +
                                     std::to_string(expected));
        }
    }
}

// The caller owns the set and must use a separate one for each column, or equal values in
// different columns would clash.
void expectUnique(std::set<std::string>& seen, const std::string& value, const std::string& what,
                  const std::string& at) {
    if (!seen.insert(value).second)
        throw std::runtime_error(at + what + " " + value + " appears twice");
}

}  // namespace

std::string where(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ": ";
}

bool isLowerIdentifier(std::string_view text) {
    return isIdentifier(text, 'a', 'z');
}

bool isUpperIdentifier(std::string_view text) {
    return isIdentifier(text, 'A', 'Z');
}

Table::Table(const std::string& path, const std::vector<std::string>& columns) : path_(path) {
    // Binary mode keeps line ends as they are on every platform; the carriage return of a CRLF
    // file is removed by hand below.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::string line;
    int number = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        // Counts comments and blank lines too, so that the number matches what an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a '#' in the very first position makes a comment, so a row whose first cell starts
        // with '#' is skipped as well.
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells = split(line);
        if (!haveHeader) {
            checkHeader(path, number, cells, columns);
            haveHeader = true;
            continue;
        }
        if (cells.size() != columns.size()) {
            // Needs the namespace, because inside the class the plain name finds the member that
            // takes a row index.
            throw std::runtime_error(catalogue::where(path, number) + std::to_string(cells.size()) +
                                     " fields, expected " + std::to_string(columns.size()));
        }
        rows_.push_back(Row{number, std::move(cells)});
    }
    if (!haveHeader)
        throw std::runtime_error(path + ": no header line");
    // Positions can be taken from the expected columns, since the header was found equal to them.
    for (std::size_t i = 0; i < columns.size(); ++i)
        column_.emplace(columns[i], i);
}

// The reference points into the table and ends with it. A row index past the end throws
// std::out_of_range from at, without the file name.
const std::string& Table::text(std::size_t row, std::string_view column) const {
    const auto found = column_.find(column);
    if (found == column_.end())
        throw std::runtime_error(path_ + ": no column named " + std::string(column));
    return rows_.at(row).cells.at(found->second);
}

int Table::number(std::size_t row, std::string_view column) const {
    const std::string& cell = text(row, column);
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be reached too: "12x"
    // stops early, " 5" and "+5" do not start, and 2147483648 is out of range for int.
    if (cell.empty() || error != std::errc() || end != cell.data() + cell.size()) {
        throw std::runtime_error(where(row) + std::string(column) + " is not a whole number: \"" +
                                 cell + "\"");
    }
    return value;
}

std::string Table::where(std::size_t row) const {
    return catalogue::where(path_, line(row));
}

// Keys are checked as identifiers before uniqueness, so an empty key is reported as malformed. The
// other numbers, costs and times included, are taken without a range check.
std::vector<BuildingRow> readBuildings(const std::string& path) {
    using B = BuildingRow;
    std::vector<B> rows = readRecords<B>(path, {{"id", &B::id},
                                                {"key", &B::key},
                                                {"buildTime", &B::buildTime},
                                                {"gold", &B::gold},
                                                {"rainbow", &B::rainbow},
                                                {"buildXp", &B::buildXp},
                                                {"levelCap", &B::levelCap},
                                                {"goldYield", &B::goldYield},
                                                {"xpYeild", &B::xpYeild},
                                                {"yeildDuration", &B::yeildDuration},
                                                {"sizeX", &B::sizeX},
                                                {"sizeY", &B::sizeY},
                                                {"pivotXfineTune", &B::pivotXfineTune},
                                                {"pivotYfineTune", &B::pivotYfineTune}});
    expectIdsFrom(path, rows, 1);
    std::set<std::string> keys;
    for (const B& b : rows) {
        const std::string at = where(path, b.line);
        if (!isLowerIdentifier(b.key))
            throw std::runtime_error(at + "key " + b.key + " is not a lower-case identifier");
        expectUnique(keys, b.key, "key", at);
        if (b.sizeX < 1 || b.sizeY < 1)
            throw std::runtime_error(at + "footprint must be at least 1x1");
    }
    return rows;
}

std::vector<CropRow> readCrops(const std::string& path) {
    using C = CropRow;
    std::vector<C> rows = readRecords<C>(path, {{"id", &C::id},
                                                {"constant", &C::constant},
                                                {"stem", &C::stem},
                                                {"level", &C::level},
                                                {"growthTime", &C::growthTime},
                                                {"price", &C::price},
                                                {"gold", &C::gold},
                                                {"goldUpgraded", &C::goldUpgraded},
                                                {"xp", &C::xp},
                                                {"xpUpgraded", &C::xpUpgraded},
                                                {"questTarget", &C::questTarget},
                                                {"flag", &C::flag}});
    expectIdsFrom(path, rows, 0);
    std::set<std::string> constants, stems;
    for (const C& c : rows) {
        const std::string at = where(path, c.line);
        if (!isUpperIdentifier(c.constant))
            throw std::runtime_error(at + "constant " + c.constant + " is not an identifier");
        // isLowerIdentifier rejects an empty stem too; the separate test only gives a clearer
        // message.
        if (c.stem.empty())
            throw std::runtime_error(at + "the stem is empty");
        if (!isLowerIdentifier(c.stem))
            throw std::runtime_error(at + "stem " + c.stem + " is not a lower-case identifier");
        // Flags are checked for form but not for repeats, so two crops may name the same one.
        if (!isUpperIdentifier(c.flag))
            throw std::runtime_error(at + "flag " + c.flag + " is not an identifier");
        expectUnique(constants, c.constant, "constant", at);
        expectUnique(stems, c.stem, "stem", at);
    }
    return rows;
}

// No fragment can be empty: blank lines are skipped, and a line with a tab has two fields and
// fails. This matters because an empty fragment would be found in every key.
std::vector<std::string> readIconExceptions(const std::string& path) {
    const Table table(path, {"fragment"});
    std::vector<std::string> out;
    for (std::size_t row = 0; row < table.size(); ++row)
        out.push_back(table.text(row, "fragment"));
    return out;
}

// Keeps the file order, which factsOf depends on. Uniqueness covers equal fragments only; where
// one fragment contains another, the longer must come first or it is never reached.
std::vector<QuestTarget> readQuestTargets(const std::string& path) {
    using Q = QuestTarget;
    std::vector<Q> rows =
        readRecords<Q>(path, {{"fragment", &Q::fragment}, {"target", &Q::target}});
    std::set<std::string> fragments;
    for (const Q& q : rows) {
        const std::string at = where(path, q.line);
        if (!isLowerIdentifier(q.fragment))
            throw std::runtime_error(at + "fragment " + q.fragment +
                                     " is not a lower-case identifier");
        expectUnique(fragments, q.fragment, "fragment", at);
    }
    return rows;
}

}  // namespace catalogue
