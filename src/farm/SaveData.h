#pragma once
// What the game keeps in its storage folder: the save file's presence and time stamp, and the
// boolean settings (the sound switch).

#include <string_view>

namespace farm {

class SaveData {
  public:
    static constexpr std::string_view SAVE_FILE = "tolvemarsave.dat";

    // The save time of the loaded save (ms since 1970); 0 when none was loaded.
    static double saveTimeStamp;
    // The moment of the last daily log line; 0 when none.
    static double lastLogTime;

    static bool isFirstRun();
    static void saveBoolean(bool value, std::string_view name);
    // A setting never written reads as true.
    static bool loadBoolean(std::string_view name);

    static void reset();
};

}  // namespace farm
