/*
 * Turns a saved ground text into camera values and a list of building records that have passed
 * their checks. The text is cut at semicolons into four camera fields, then groups of ten, one
 * group for each building. Each group is read as numbers, tested for range, narrowed and checked
 * against the grid and the catalogues. A group that fails leaves a line in the problems list and
 * no record, while the groups around it are still read.
 */
#include "farm/GroundRecords.h"

#include <cmath>

#include "farm/CartInfo.h"
#include "farm/GroundTileData.h"
#include "farm/TextNumber.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/CropsData.h"

namespace farm {

namespace {

constexpr std::int32_t GRID = 150;
constexpr std::size_t CAMERA_FIELDS = 4, RECORD_FIELDS = 10;

// The loop runs one step past the end so that the text after the last semicolon becomes a field
// too: "a;b;" gives "a", "b" and an empty one. The fields are views into the text, which must
// outlive them.
std::vector<std::u16string_view> split(std::u16string_view text) {
    std::vector<std::u16string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u';') {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return fields;
}

bool readTime(std::u16string_view field, double& out) {
    out = TextNumber::parse(field);
    return std::isfinite(out);
}

// Empty when the record may be restored, else what is wrong with it.
std::string check(const GroundRecord& r) {
    // The order matters: the type has to be known good before its size is looked up.
    if (r.column < 0 || r.column >= GRID || r.row < 0 || r.row >= GRID)
        return "cell outside the grid";
    if (r.typeId < 0 || r.typeId >= BuildingsData::TOTAL_NUM_BUILDINGS)
        return "unknown building type";
    const Point size = BuildingsData::getBuildingSize(r.typeId);
    // The footprint runs from the anchor towards lower columns and rows. For a width of 3, column
    // 2 reaches down to 0 and passes, while column 1 would reach -1.
    if (r.column - size.x + 1 < 0 || r.row - size.y + 1 < 0)
        return "footprint reaches past the grid";
    if (r.state > GroundTileData::FINISHED)
        return "unknown building state";
    // Garden state and crop are checked for gardens only; the crop id must be valid even when the
    // garden is empty.
    if (r.typeId == static_cast<std::int32_t>(BuildingsData::GARDEN)) {
        if (r.cartState != CartInfo::EMPTY && r.cartState != CartInfo::GROWING &&
            r.cartState != CartInfo::FINISHED)
            return "unknown garden state";
        if (r.cropId >= CropsData::NUM_CROPS)
            return "unknown crop";
    }
    return {};
}

}  // namespace

GroundText GroundText::parse(std::u16string_view text) {
    GroundText ground;
    const std::vector<std::u16string_view> fields = split(text);
    // The last field is the empty text behind the final ';'.
    const std::size_t count = fields.empty() ? 0 : fields.size() - 1;
    if (count < CAMERA_FIELDS) {
        ground.problems.emplace_back("the camera fields are missing");
        return ground;
    }
    double* camera[] = {&ground.x, &ground.y, &ground.pivotX, &ground.pivotY};
    for (std::size_t i = 0; i < CAMERA_FIELDS; ++i) {
        // An unreadable camera value becomes 0 and is not reported, so it costs no buildings.
        if (!readTime(fields[i], *camera[i]))
            *camera[i] = 0;
    }
    // Records start at fields 4, 14, 24 and so on. A bad one is skipped with its full ten fields,
    // so the next still lines up.
    for (std::size_t at = CAMERA_FIELDS; at < count; at += RECORD_FIELDS) {
        const std::string where = "record at field " + std::to_string(at);
        if (at + RECORD_FIELDS > count) {
            ground.problems.push_back(where + ": cut short");
            break;
        }
        const auto f = [&](std::size_t i) { return fields[at + i]; };
        std::int64_t column = 0, row = 0, type = 0, flip = 0, state = 0, cartState = 0, crop = 0;
        GroundRecord r;
        if (!TextNumber::parseWhole(f(0), column) || !TextNumber::parseWhole(f(1), row) ||
            !TextNumber::parseWhole(f(2), type) || !TextNumber::parseWhole(f(3), flip) ||
            !readTime(f(4), r.startTime) || !TextNumber::parseWhole(f(5), state) ||
            !TextNumber::parseWhole(f(6), cartState) || !TextNumber::parseWhole(f(7), crop) ||
            !readTime(f(8), r.plantTime)) {
            ground.problems.push_back(where + ": not a number");
            continue;
        }
        // Tested while still 64 bits wide, since narrowing could turn a huge number into a valid
        // one: 4294967301 would become 5. The flip is left out because it is only compared with 1.
        const auto fits = [](std::int64_t v) { return v >= 0 && v <= 0x7FFFFFFF; };
        if (!fits(column) || !fits(row) || !fits(type) || !fits(state) || !fits(cartState) ||
            !fits(crop)) {
            ground.problems.push_back(where + ": number out of range");
            continue;
        }
        r.column = static_cast<std::int32_t>(column);
        r.row = static_cast<std::int32_t>(row);
        r.typeId = static_cast<std::int32_t>(type);
        r.flip = flip == 1;
        r.state = static_cast<std::uint32_t>(state);
        r.cartState = static_cast<std::uint32_t>(cartState);
        r.cropId = static_cast<std::uint32_t>(crop);
        r.tag = std::u16string(f(9));
        if (const std::string problem = check(r); !problem.empty()) {
            ground.problems.push_back(where + ": " + problem);
            continue;
        }
        ground.records.push_back(std::move(r));
    }
    return ground;
}

}  // namespace farm
