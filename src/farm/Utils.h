#pragma once
// Small shared operations of the game: number helpers, durations for the player, the
// shuffle, the grid conversions and the files of the game's storage folder.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "farm/Point.h"

namespace farm {

class Utils {
  public:
    // The fraction comes first.
    static double lerp(double t, double from, double to);
    static double clamp(double value, double min, double max);
    // A value past one end jumps to the other end.
    static double cycle(double value, double min, double max);
    static std::u16string timeSecToString(double seconds, bool shortForm = true);
    static std::u16string timeSecToText(double seconds);

    // j is drawn from the whole list at every step, not only from i onwards.
    template <class T>
    static void shuffleArray(std::vector<T>& list) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto j = static_cast<std::size_t>(randomFraction() * static_cast<double>(n));
            std::swap(list[i], list[j < n ? j : n - 1]);
        }
    }

    static Point gridToPixel(std::int32_t column, std::int32_t row);
    // Whole column and row of the cell whose diamond holds the point.
    static Point pixelToGrid(double x, double y);

    // Names are relative to the game's "data" folder in the private storage.
    // The file's UTF-8 text; malformed bytes read as U+FFFD.
    static std::u16string readFile(std::string_view name);
    static bool isFileExist(std::string_view name);
    // Returns at once; writes to one file land in the order they were issued. `landed` hears,
    // on the game thread, whether this write reached the storage.
    static void writeFile(std::string_view name, std::u16string_view content,
                          std::function<void(bool ok)> landed = {});
    // Waits for the queued writes, then renames; false (reported on stderr) when it failed.
    static bool renameFile(std::string_view from, std::string_view to);
    static void deleteFile(std::string_view name);
    static void log(std::u16string_view text, bool overwrite = false);

    // The game's web server; answers arrive on the game thread, and a failure is no answer
    // or a status outside 2xx. The news line in glyph code; a failure calls nothing.
    static void getfeed(std::function<void(const std::u16string& news)> done);
    // The backup after the player said yes: the wait notice, the upload, its answer's message.
    static void uploadSave();
    // Only the answer "1" is a stored backup.
    static void onLoad(const std::string& answer);
    static void onError();
    static void getSaveList(std::function<void(const std::string& answer)> done = {},
                            std::function<void()> failed = {});
    // Throws GameError for an id the backup list would refuse.
    static void getSave(std::string_view saveId,
                        std::function<void(const std::string& answer)> done = {},
                        std::function<void()> failed = {});

    // Called on the game thread after a write failed (the save code hooks its retry here).
    static std::function<void()> writeFailed;

    static void reset();

  private:
    static double randomFraction();
};

}  // namespace farm
