/*
 * Gathers stateless number and grid helpers with thin wrappers over the platform's files, clock
 * and random source. File names pass through one helper that puts them in the data folder, and
 * text crosses to and from UTF-8 at that same border. Durations are computed in doubles and
 * brought into integer range only when they are printed. The one shared state is the writeFailed
 * hook, which is read when a write finishes, not when it is issued.
 */
#include "farm/Utils.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>

#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "platform/Services.h"

namespace farm {

namespace {

constexpr std::u16string_view SECONDS_WORD = u"¾ÃºIY ";
constexpr std::u16string_view MINUTES_WORD = u"¾£Ã¤j ";
constexpr std::u16string_view HOURS_WORD = u"S–Iw ";
constexpr std::u16string_view DAYS_WORD = u"p»n ";

constexpr std::string_view DATA_FOLDER = "data/";

std::string inDataFolder(std::string_view name) {
    return std::string(DATA_FOLDER) + std::string(name);
}

// A whole number held within T's range, NaN as 0: casting a value outside the range would be
// undefined.
template <class T>
T saturated(double whole) {
    // NaN fails both range tests below and would reach the cast.
    if (std::isnan(whole))
        return 0;
    // The largest T need not be a double; its successor, a power of two, is.
    constexpr double ABOVE_MAX = -2.0 * static_cast<double>(std::numeric_limits<T>::min());
    // For 32 bits the bound is 2147483648.0, so 2147483647 is still cast and anything from the
    // bound up is held.
    if (whole >= ABOVE_MAX)
        return std::numeric_limits<T>::max();
    if (whole < static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(whole);
}

std::u16string number(std::int64_t value) {
    return TextCodec::ascii(std::to_string(value));
}

// The words end in a blank, so the count follows directly.
std::u16string counted(std::u16string_view word, std::int64_t count) {
    std::u16string text(word);
    text += number(count);
    return text;
}

std::u16string twoDigits(std::int32_t value) {
    std::u16string text = number(value);
    if (value < 10)
        text.insert(text.begin(), u'0');
    return text;
}

}  // namespace

std::function<void()> Utils::writeFailed;

double Utils::lerp(double t, double from, double to) {
    // t is not held to 0..1: with t = 2, from 10 to 20 gives 30.
    return t * (to - from) + from;
}

double Utils::clamp(double value, double min, double max) {
    if (min > max)
        throw GameError("min > max");
    // NaN fails this test and the next, and comes back unchanged.
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

// The overshoot is dropped, unlike a remainder: 12 in the range 0 to 9 gives 0, not 2.
double Utils::cycle(double value, double min, double max) {
    if (min > max)
        throw GameError("min > max");
    if (value < min)
        return max;
    if (value > max)
        return min;
    return value;
}

std::u16string Utils::timeSecToString(double seconds, bool shortForm) {
    // Hours are not split into days, so they may pass 24. 3725 seconds give 1, 2 and 5, in the
    // long form "01:02:05".
    const auto h = saturated<std::int32_t>(std::floor(seconds / 3600));
    const auto m = saturated<std::int32_t>(std::trunc(std::fmod(seconds, 3600) / 60));
    const auto c = saturated<std::int32_t>(std::trunc(std::fmod(seconds, 60)));
    if (!shortForm) {
        std::u16string text = twoDigits(h);
        text.append(u":").append(twoDigits(m)).append(u":").append(twoDigits(c));
        return text;
    }
    // Later tests replace earlier ones: a duration of one unit names that unit.
    std::u16string text;
    // The units share one sign, so a sum of two is 0 only when both are; comparing each
    // cannot overflow.
    if (h == 0 && m == 0)
        text = counted(SECONDS_WORD, c);
    if (h == 0 && c == 0)
        text = counted(MINUTES_WORD, m);
    // Zero passes all three tests and ends with the hours word. A mix such as 90 seconds passes
    // none and gives an empty text.
    if (c == 0 && m == 0)
        text = counted(HOURS_WORD, h);
    return text;
}

// Names only the largest unit that fits and rounds down: 7199 seconds count as 1 hour. NaN is sent
// to the first branch, where it prints as 0, because it would otherwise fall through to days.
std::u16string Utils::timeSecToText(double seconds) {
    if (std::isnan(seconds) || seconds < 60)
        return counted(SECONDS_WORD, saturated<std::int64_t>(std::floor(seconds)));
    if (seconds < 3600)
        return counted(MINUTES_WORD, saturated<std::int64_t>(std::floor(seconds / 60)));
    if (seconds < 86400)
        return counted(HOURS_WORD, saturated<std::int64_t>(std::floor(seconds / 3600)));
    return counted(DAYS_WORD, saturated<std::int64_t>(std::floor(seconds / 86400)));
}

Point Utils::gridToPixel(std::int32_t column, std::int32_t row) {
    // In doubles: every 32-bit cell gives an exact point, where 32-bit sums would overflow.
    const double a = (static_cast<double>(column) - 84) * 32;
    // a and b are the offsets along the two grid axes, 32 to a cell. Cell (84, 1) has both at 0
    // and lands on (32, 16); one column further, (85, 1) lands on (0, 32).
    const double b = (static_cast<double>(row) - 1) * 32;
    const double x = b + 32 - a;
    return {x, a + x / 2};
}

Point Utils::pixelToGrid(double x, double y) {
    // u and v recover the a and b of gridToPixel, so the two must change together. The point (32,
    // 16) gives 0 and 0, hence cell (84, 1). Flooring, not truncating, keeps points with negative
    // offsets in the right cell.
    const double u = (2 * y - x) / 2;
    const double v = x + u - 32;
    return {std::floor(u / 32) + 84, std::floor(v / 32) + 1};
}

std::u16string Utils::readFile(std::string_view name) {
    const auto content = platform::services().files->read(inDataFolder(name));
    if (!content)
        throw GameError("cannot read file " + std::string(name));
    return TextCodec::fromUtf8(*content);
}

bool Utils::isFileExist(std::string_view name) {
    return platform::services().files->exists(inDataFolder(name));
}

void Utils::writeFile(std::string_view name, std::u16string_view content,
                      std::function<void(bool ok)> landed) {
    // The storage reports the failure itself, once for a folder that stays full or read-only.
    platform::services().files->writeAsync(inDataFolder(name), TextCodec::toUtf8(content),
                                           [landed = std::move(landed)](const std::string& error) {
                                               // The caller hears first, then the shared hook. An
                                               // empty error text means success.
                                               if (landed)
                                                   landed(error.empty());
                                               if (!error.empty() && writeFailed)
                                                   writeFailed();
                                           });
}

bool Utils::renameFile(std::string_view from, std::string_view to) {
    auto& files = *platform::services().files;
    // The rename goes straight to the file system, past the write queue. Without the wait, a
    // queued write could land under the old name after the move.
    files.waitForWrites();
    std::error_code error;
    std::filesystem::rename(files.folder() / inDataFolder(from), files.folder() / inDataFolder(to),
                            error);
    if (error) {
        std::cerr << "cannot rename " << from << " to " << to << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

void Utils::deleteFile(std::string_view name) {
    platform::services().files->remove(inDataFolder(name));
}

void Utils::log(std::u16string_view text, bool overwrite) {
    auto& files = *platform::services().files;
    const std::string path = inDataFolder("game.log");
    // Removing before the append leaves a log that holds only the new line.
    if (overwrite)
        files.remove(path);
    // A 32-bit number of seconds, held at its largest past early 2038.
    const auto seconds =
        saturated<std::int32_t>(std::floor(platform::services().clock->nowMs() / 1000));
    std::string line = "[";
    line.append(std::to_string(seconds))
        .append("] ")
        .append(TextCodec::toUtf8(text))
        .push_back('\n');
    files.append(path, line);
}

void Utils::reset() {
    // A write that fails after this finds no hook to call.
    writeFailed = nullptr;
}

double Utils::randomFraction() {
    return platform::services().random->next();
}

}  // namespace farm
