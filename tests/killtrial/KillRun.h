#pragma once
// One run of the game on the trial's storage folder, killed as its plan says, and what the
// trial saw of its saves meanwhile.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "SaveSnapshot.h"

namespace killtrial {

enum class Moment { NEVER, ANY_TIME, DURING_A_WRITE, AFTER_A_LANDING };

const char* name(Moment moment);

struct KillPlan {
    Moment moment = Moment::ANY_TIME;
    // For the writes: which write of the run (from 1) starts the delay.
    int nth = 0;
    // From the start of the run at any time, from that write otherwise.
    std::chrono::microseconds delay{0};
};

struct RunResult {
    GameProcess::Ending ending;
    pid_t pid = 0;
    std::chrono::microseconds lasted{0};
    bool timedOut = false;
    // Saves begun (their temporary file made) and landed (renamed into place).
    int writes = 0;
    int landed = 0;
    std::optional<SaveSnapshot> firstLanded;
    std::optional<SaveSnapshot> lastLanded;
    // What was wrong with the first landed save that was not whole; empty when none.
    std::string tornLanding;
};

// The game's storage folder holds its files in data/.
struct StorageFolder {
    std::filesystem::path root;

    std::filesystem::path data() const { return root / "data"; }
    std::filesystem::path save() const;
};

// The run ends by itself or is killed after `timeout`, whatever the plan.
RunResult playAndKill(const KillPlan& plan, const std::vector<std::string>& arguments,
                      const StorageFolder& storage, const std::filesystem::path& log,
                      std::chrono::seconds timeout);

bool isTemporary(const std::string& file);
// The writer names its temporaries ".~NAME.PID-N.tmp".
bool isOwnTemporary(const std::string& file, pid_t pid);
bool leftOwnTemporary(const StorageFolder& storage, pid_t pid);

}  // namespace killtrial
