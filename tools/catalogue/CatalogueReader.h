// Reader of the catalogue tables in assets/catalogue/: tab-separated, '#' lines are comments,
// the first other line names the columns. The generators that turn them into pictures and
// into the game's tables read them through here, so both see the same checked rows.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

struct BuildingRow {
    int line = 0;  // in its file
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

struct CropRow {
    int line = 0;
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

// A fragment a building key may contain and the errand number it gives.
struct QuestTarget {
    int line = 0;
    std::string fragment;
    int target = 0;
};

// One table read from a file whose header lists exactly the expected columns, in order.
// Every error names the file and, where there is one, the line.
class Table {
  public:
    Table(const std::string& path, const std::vector<std::string>& columns);

    std::size_t size() const { return rows_.size(); }
    const std::string& path() const { return path_; }
    int line(std::size_t row) const { return rows_.at(row).line; }
    const std::string& text(std::size_t row, std::string_view column) const;
    // A whole number written plainly: an optional '-' and digits, within 32 bits.
    int number(std::size_t row, std::string_view column) const;
    // "path:line: ", the start of a message about the row.
    std::string where(std::size_t row) const;

  private:
    struct Row {
        int line;
        std::vector<std::string> cells;
    };

    std::string path_;
    std::vector<Row> rows_;
    std::map<std::string, std::size_t, std::less<>> column_;
};

// "path:line: " for a row read from `path`.
std::string where(const std::string& path, int line);

// Lower-case letters, digits and '_', starting with a letter: a key or a texture stem.
bool isLowerIdentifier(std::string_view text);
// Upper-case letters, digits and '_', starting with a letter: a constant or a flag name.
bool isUpperIdentifier(std::string_view text);

// Ids 1 upwards in order, keys lower-case identifiers and unique, footprints at least 1 × 1.
std::vector<BuildingRow> readBuildings(const std::string& path);
// Ids 0 upwards in order; constants, stems and flags plain identifiers, stems unique.
std::vector<CropRow> readCrops(const std::string& path);
// The props drawn with an icon of their own, in the order the game matches them against keys.
std::vector<std::string> readIconExceptions(const std::string& path);
// The errand numbers of the building families, in the order the game matches them.
std::vector<QuestTarget> readQuestTargets(const std::string& path);

}  // namespace catalogue
