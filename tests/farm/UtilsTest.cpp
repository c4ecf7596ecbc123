/*
 * Checks the number, duration, shuffle, grid and log helpers of Utils, mostly by walking a table
 * of inputs and expected results and printing the input of a row that fails. The number, duration
 * and grid helpers are called on their own. The shuffle and the log take their random numbers and
 * time from the platform services, so those tests install test services first and steer them row
 * by row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "TestServices.h"
#include "farm/GameError.h"
#include "farm/Utils.h"

namespace farm {
namespace {

// Outside the bounds clamp stops at the nearer one, while cycle jumps to the opposite one whatever
// the distance: in 0 to 10 both 11 and 10.1 cycle to 0, and -0.1 cycles to 10. The bounds
// themselves count as inside, and equal bounds are allowed.
TEST(UtilsNumbers, ClampCycleAndLerp) {
    struct Case {
        double value, min, max, clamped, cycled;
    };
    const Case cases[] = {
        {-1, 0, 10, 0, 10},   {5, 0, 10, 5, 5},    {11, 0, 10, 10, 0}, {10.1, 0, 10, 10, 0},
        {-0.1, 0, 10, 0, 10}, {10, 0, 10, 10, 10}, {3, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::clamp(c.value, c.min, c.max), c.clamped) << c.value;
        EXPECT_EQ(Utils::cycle(c.value, c.min, c.max), c.cycled) << c.value;
    }
    // Both functions have the same signature, so one loop can check that crossed bounds throw
    // instead of giving a number.
    for (auto op : {&Utils::clamp, &Utils::cycle}) {
        try {
            op(1.5, 2, 1);
            ADD_FAILURE() << "crossed bounds accepted";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), "min > max");
        }
    }
    // The fraction comes first, then the two ends: halfway from 0.5 to 1 is 0.75.
    EXPECT_DOUBLE_EQ(Utils::lerp(0.5, 0.5, 1), 0.75);
    EXPECT_DOUBLE_EQ(Utils::lerp(0, 4, 8), 4);
    EXPECT_DOUBLE_EQ(Utils::lerp(1, 4, 8), 8);
}

TEST(UtilsDurations, ShortAndLongForms) {
    struct Case {
        double seconds;
        std::u16string shortForm, longForm;
    };
    // Fractions of a second are cut off, so 59.9 counts as 59. The long form does not wrap at a
    // day: 90000 seconds are 25:00:00, and the hours grow to three digits at 360000.
    const Case cases[] = {
        {120, u"¾£Ã¤j 2", u"00:02:00"},   {7200, u"S–Iw 2", u"02:00:00"},
        {45, u"¾ÃºIY 45", u"00:00:45"},   {90, u"", u"00:01:30"},
        {0, u"S–Iw 0", u"00:00:00"},      {3725, u"", u"01:02:05"},
        {90000, u"S–Iw 25", u"25:00:00"}, {360000, u"S–Iw 100", u"100:00:00"},
        {3660, u"", u"01:01:00"},         {59.9, u"¾ÃºIY 59", u"00:00:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::timeSecToString(c.seconds), c.shortForm) << c.seconds;
        // The second argument picks the long form; left out, the short one is given.
        EXPECT_EQ(Utils::timeSecToString(c.seconds, false), c.longForm) << c.seconds;
    }
}

TEST(UtilsDurations, TextPicksTheLargestWholeUnit) {
    // The count is rounded down within the largest unit that fits, and the rest is dropped: 3599
    // seconds give 59 minutes, 86399 give 23 hours and 90000 give 1 day. Zero stays in the
    // smallest unit here, while timeSecToString gives it the unit of whole hours.
    const std::pair<double, std::u16string> cases[] = {
        {0, u"¾ÃºIY 0"},     {59.9, u"¾ÃºIY 59"}, {60, u"¾£Ã¤j 1"},
        {3599, u"¾£Ã¤j 59"}, {3600, u"S–Iw 1"},   {86399, u"S–Iw 23"},
        {86400, u"p»n 1"},   {90000, u"p»n 1"},   {864000, u"p»n 10"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Utils::timeSecToText(seconds), text) << seconds;
}

// Numbers no duration can be: each gives a defined text (the sanitizer build checks the casts).
TEST(UtilsDurations, ValuesOutOfRangeGiveDefinedTexts) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        std::u16string shortForm, longForm, text;
    };
    // Not-a-number counts as zero. Infinite values stop at the ends of the integer range, which is
    // 32 bits wide in timeSecToString and 64 bits in timeSecToText. Minus infinity reaches no
    // larger unit, so its text stays in seconds.
    const Case cases[] = {
        {nan, u"S–Iw 0", u"00:00:00", u"¾ÃºIY 0"},
        {inf, u"S–Iw 2147483647", u"2147483647:00:00", u"p»n 9223372036854775807"},
        {-inf, u"S–Iw -2147483648", u"", u"¾ÃºIY -9223372036854775808"},
        {1e300, u"", u"", u"p»n 9223372036854775807"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::timeSecToString(c.seconds), c.shortForm) << c.seconds;
        // A row with an empty long form makes no claim about it, so that check is skipped.
        if (!c.longForm.empty()) {
            EXPECT_EQ(Utils::timeSecToString(c.seconds, false), c.longForm) << c.seconds;
        }
        EXPECT_EQ(Utils::timeSecToText(c.seconds), c.text) << c.seconds;
    }
}

// Hands out fixed fractions, so the order of the swaps shows.
class ScriptedRandom final : public platform::Random {
  public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    // There is no wrapping here: a draw beyond the script throws and fails the test, so a shuffle
    // may not draw more often than its row lists. The empty list must therefore draw nothing.
    double next() override { return values_.at(at_++); }

  private:
    std::vector<double> values_;
    std::size_t at_ = 0;
};

TEST(UtilsShuffle, DrawsFromTheWholeListAtEveryStep) {
    test::TestServices services(false);
    struct Case {
        std::vector<double> draws;
        std::vector<char> before, after;
    };
    // Step i swaps with the index given by the draw times the list's length, rounded down. With
    // four zeros each step swaps with index 0: abcd stays, then becomes bacd, cabd and dabc.
    const Case cases[] = {
        {{}, {}, {}},
        {{0.99}, {'a'}, {'a'}},
        // i=0 swaps with 2, i=1 with 0, i=2 with 1: a walk from i onwards could not do that.
        {{0.9, 0.0, 0.5}, {'a', 'b', 'c'}, {'b', 'a', 'c'}},
        {{0.0, 0.0, 0.0, 0.0}, {'a', 'b', 'c', 'd'}, {'d', 'a', 'b', 'c'}},
    };
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        platform::services().random = &random;
        std::vector<char> list = c.before;
        Utils::shuffleArray(list);
        EXPECT_EQ(list, c.after);
        // The scripted source dies at the end of this round, so the services must not keep
        // pointing at it.
        platform::services().random = &services.random;
    }
}

// Column 84, row 0 is the world's origin. A step in row moves 32 right and 16 down, a step in
// column 32 left and 16 down: column 85, row 5 gives x = 32 * (5 - 85 + 84) = 128 and y = 16 * (85
// + 5 - 84) = 96.
TEST(UtilsGrid, CellToWorldPointExamples) {
    struct Case {
        int column, row;
        double x, y;
    };
    const Case cases[] = {
        {84, 0, 0, 0},       {84, 1, 32, 16},        {85, 0, -32, 16}, {84, 77, 2464, 1232},
        {0, 0, 2688, -1344}, {149, 149, 2688, 3424}, {85, 5, 128, 96},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::gridToPixel(c.column, c.row), (Point{c.x, c.y}))
            << c.column << "," << c.row;
    }
}

TEST(UtilsGrid, CellsFarOutsideTheGroundStillGiveTheirExactPoint) {
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    for (const auto& [column, row] : {std::pair{MAX, MAX}, {MIN, MIN}, {MAX, MIN}, {MIN, MAX}}) {
        // Sums and differences of these extremes overflow 32 bits, while a double holds them
        // exactly, so the comparison can be for equality.
        const double c = column, r = row;
        EXPECT_EQ(Utils::gridToPixel(column, row), (Point{32 * (r - c + 84), 16 * (c + r - 84)}))
            << column << "," << row;
    }
}

// The cell's point is the top corner of its diamond and belongs to it, so the way back has to hit
// the same cell without any tolerance. The assertions stop at the first bad cell instead of
// reporting up to 22500.
TEST(UtilsGrid, EveryCellConvertsBackToItself) {
    for (int column = 0; column < 150; ++column) {
        for (int row = 0; row < 150; ++row) {
            const Point p = Utils::gridToPixel(column, row);
            ASSERT_EQ(p, (Point{32.0 * (row - column + 84), 16.0 * (column + row - 84)}));
            ASSERT_EQ(Utils::pixelToGrid(p.x, p.y), (Point{double(column), double(row)}))
                << column << "," << row;
        }
    }
}

TEST(UtilsGrid, PointsMapToTheDiamondBelowTheirCellPoint) {
    struct Case {
        double x, y, column, row;
    };
    // The diamond is 64 wide and 32 high. Its lower edges belong to the next cells: (0, 31.9) is
    // still column 84, row 0, but (0, 32) is column 85, row 1. Coordinates round down, not towards
    // zero, so (0, -1) gives row -1.
    const Case cases[] = {
        {0, 0, 84, 0},   {0, 31.9, 84, 0}, {31.9, 16, 84, 0}, {-31.9, 16, 84, 0},   {0, 32, 85, 1},
        {0, -1, 83, -1}, {32, 16, 84, 1},  {-32, 16, 85, 0},  {2464, 1240, 84, 77},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::pixelToGrid(c.x, c.y), (Point{c.column, c.row})) << c.x << "," << c.y;
    }
}

TEST(UtilsFiles, LogLinesCarry32BitSecondsInTheDataFolder) {
    test::TestServices services(false);
    // The clock counts milliseconds, so 1718000000000 is logged as 1718000000. 1e13 would be
    // 10000000000 seconds, more than 32 bits hold, and stops at the largest value.
    const std::pair<double, std::string> cases[] = {
        {1718000000000.0, "[1718000000] a\n"},
        {1e13, "[2147483647] a\n"},  // past early 2038 the seconds stay at their largest
        {std::numeric_limits<double>::quiet_NaN(), "[0] a\n"},
    };
    for (const auto& [ms, line] : cases) {
        services.clock.set(ms);
        Utils::log(u"a", true);
        std::ifstream file(services.folder() / "data" / "game.log");
        // The whole file is compared with a single line, so nothing from the round before may be
        // left in it.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), line) << ms;
    }
}

}  // namespace
}  // namespace farm
