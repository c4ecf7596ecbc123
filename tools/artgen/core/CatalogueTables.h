// Reader for the catalogue tables in assets/catalogue/: tab-separated, a header line naming the
// columns, '#' lines are comments. Header-only so the checks can read the files the same way.
#pragma once

#include <charconv>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace artgen {

struct BuildingRecord {
    int id = 0;
    std::string key;
    int buildTime = 0;
    int gold = 0;
    int rainbow = 0;
    int buildXp = 0;
    int levelCap = 0;
    int goldYield = 0;
    int xpYeild = 0;
    int yeildDuration = 0;
    int sizeX = 0;
    int sizeY = 0;
    int pivotXfineTune = 0;
    int pivotYfineTune = 0;
};

struct CropRecord {
    int id = 0;
    std::string constant;
    std::string stem;
    int level = 0;
    int growthTime = 0;
    int price = 0;
    int gold = 0;
    int goldUpgraded = 0;
    int xp = 0;
    int xpUpgraded = 0;
    int questTarget = 0;
    std::string flag;
};

// One table read from a file; every error names the file and the line.
class TsvTable {
  public:
    TsvTable(const std::string& path, const std::vector<std::string>& expectedColumns)
        : path_(path) {
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error(path + ": cannot open");
        }
        std::string line;
        int lineNo = 0;
        bool haveHeader = false;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::vector<std::string> cells = split(line);
            if (!haveHeader) {
                if (cells != expectedColumns) {
                    throw std::runtime_error(where(lineNo) + "header does not list the columns " +
                                             join(expectedColumns));
                }
                haveHeader = true;
                continue;
            }
            if (cells.size() != expectedColumns.size()) {
                throw std::runtime_error(where(lineNo) + "has " + std::to_string(cells.size()) +
                                         " cells, expected " +
                                         std::to_string(expectedColumns.size()));
            }
            rows_.push_back(Row{lineNo, std::move(cells)});
        }
        if (!haveHeader) {
            throw std::runtime_error(path + ": no header line");
        }
        for (size_t i = 0; i < expectedColumns.size(); ++i) {
            column_[expectedColumns[i]] = i;
        }
    }

    size_t size() const { return rows_.size(); }

    const std::string& text(size_t row, const std::string& column) const {
        return rows_.at(row).cells.at(column_.at(column));
    }

    int number(size_t row, const std::string& column) const {
        const std::string& cell = text(row, column);
        int value = 0;
        auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (ec != std::errc() || end != cell.data() + cell.size()) {
            throw std::runtime_error(where(rows_.at(row).line) + "column " + column +
                                     " is not a whole number: '" + cell + "'");
        }
        return value;
    }

    std::string where(size_t row) const { return where(rows_.at(row).line); }

  private:
    struct Row {
        int line;
        std::vector<std::string> cells;
    };

    std::string where(int line) const { return path_ + ":" + std::to_string(line) + ": "; }

    static std::vector<std::string> split(const std::string& line) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (;;) {
            size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) {
                return cells;
            }
            start = tab + 1;
        }
    }

    static std::string join(const std::vector<std::string>& words) {
        std::string out;
        for (const std::string& w : words) {
            out += (out.empty() ? "" : " ") + w;
        }
        return out;
    }

    std::string path_;
    std::vector<Row> rows_;
    std::map<std::string, size_t> column_;
};

// One column of a record table: its name in the header and the field its cells fill.
template <class Record>
struct TableColumn {
    const char* name;
    std::variant<int Record::*, std::string Record::*> field;
};

// A table whose header lists `columns` in order, one record a row; `problem` names what makes
// a read record unusable, or returns null.
template <class Record>
std::vector<Record> readRecords(const std::string& path,
                                const std::vector<TableColumn<Record>>& columns,
                                const char* (*problem)(const Record&) = nullptr) {
    std::vector<std::string> names;
    for (const TableColumn<Record>& c : columns) {
        names.push_back(c.name);
    }
    TsvTable t(path, names);
    std::vector<Record> out(t.size());
    for (size_t r = 0; r < t.size(); ++r) {
        for (const TableColumn<Record>& c : columns) {
            if (auto number = std::get_if<int Record::*>(&c.field)) {
                out[r].*(*number) = t.number(r, c.name);
            } else {
                out[r].*std::get<std::string Record::*>(c.field) = t.text(r, c.name);
            }
        }
        if (const char* why = problem ? problem(out[r]) : nullptr) {
            throw std::runtime_error(t.where(r) + why);
        }
    }
    return out;
}

inline std::vector<BuildingRecord> readBuildings(const std::string& path) {
    using B = BuildingRecord;
    return readRecords<B>(path,
                          {{"id", &B::id},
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
                           {"pivotYfineTune", &B::pivotYfineTune}},
                          [](const B& b) -> const char* {
                              return b.sizeX < 1 || b.sizeY < 1 ? "footprint must be at least 1x1"
                                                                : nullptr;
                          });
}

inline std::vector<CropRecord> readCrops(const std::string& path) {
    using C = CropRecord;
    return readRecords<C>(path, {{"id", &C::id},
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
}

// The props drawn with an icon of their own, in the order the game matches them against keys.
inline std::vector<std::string> readIconExceptions(const std::string& path) {
    TsvTable t(path, {"fragment"});
    std::vector<std::string> out;
    for (size_t r = 0; r < t.size(); ++r) {
        out.push_back(t.text(r, "fragment"));
    }
    return out;
}

}  // namespace artgen
