#pragma once
// Everything the game keeps in its storage folder: the save file (written at every gain, read
// once when the farm is entered), the daily line of the game log, the boolean settings and the
// reset. A damaged save is moved aside, never overwritten; saves can be held while the farm is
// not whole (loading, a lifted building, a restore).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace farm {

class SaveData {
  public:
    static constexpr std::string_view SAVE_FILE = "tolvemarsave.dat";
    static constexpr std::string_view LOG_FILE = "game.log";
    static constexpr std::string_view FORBIDDEN_AREA_FILE = "forbidenarea.dat";
    // The moved-aside copy of a damaged save is this name followed by the time in ms.
    static constexpr std::string_view DAMAGED_PREFIX = "tolvemarsave.dat.damaged-";
    static constexpr std::string_view DAMAGED_MESSAGE = "texts/save_damaged.txt";
    static constexpr std::string_view WRITES_FAILING_MESSAGE = "texts/save_failing.txt";
    static constexpr std::int32_t FORMAT_VERSION = 2;
    static constexpr std::int32_t SAVING_STAGE = 11;
    static constexpr double LOG_INTERVAL_MS = 86400000;
    static constexpr int WRITE_RETRIES = 3;
    static constexpr float FIRST_RETRY_SECONDS = 1;

    // The save time of the loaded save (ms since 1970); 0 when none was loaded.
    static double saveTimeStamp;
    // The moment of the last daily log line; 0 when none.
    static double lastLogTime;

    // The save text; with `forbiddenOnly` the forbidden area's cells instead.
    static std::u16string getSaveString(bool forbiddenOnly = false);
    // Nothing is written before the tutorial's stage 11, nor while saves are held.
    static void saveGame();
    static bool isFirstRun();
    // A damaged save is moved aside and the player told; the run then starts as a first run.
    static void loadGame();
    // The game in memory stays as it is.
    static void resetGame();
    static void saveBoolean(bool value, std::string_view name);
    // A setting never written reads as true.
    static bool loadBoolean(std::string_view name);
    // Maintenance: replace a stored file by its ciphered or deciphered text.
    static void cipherFile(std::string_view name);
    static void decipherFile(std::string_view name);

    // While any hold lives, a save only notes that it was asked for; the last hold to end then
    // writes that one save.
    class Hold {
      public:
        Hold() = default;
        Hold(Hold&& other) noexcept : active_(std::exchange(other.active_, false)) {}
        Hold& operator=(Hold&& other) noexcept;
        ~Hold();
        // Ends the hold now; the save asked for meanwhile is written here.
        void end();

      private:
        friend class SaveData;
        explicit Hold(bool active) : active_(active) {}
        void release() noexcept;
        bool active_ = false;
    };
    [[nodiscard]] static Hold holdSaves();
    static bool savesHeld() { return holds_ > 0; }

    // What the save needs of the quests, which install it; until then the quest section is
    // empty.
    struct Hooks {
        std::function<std::u16string()> questsSaveString;
        std::function<void(std::u16string_view section)> loadQuests;
        // A first run queues the level 1 quests.
        std::function<void()> firstRunQuests;
    };
    static Hooks hooks;

    static void reset();

  private:
    static void startFirstRun();
    static void moveDamagedSave(const std::string& problem);
    static void tellPlayer(std::string_view message);
    static void onWriteFailed();
    static void onSaveLanded(bool ok);
    static void logDailyLine();

    static int holds_;
    static bool saveAsked_;
    static int failedInARow_;
    static bool retryPending_;
    static bool toldOfFailures_;
};

}  // namespace farm
