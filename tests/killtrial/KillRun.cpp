/*
 * Plays one run while watching the storage folder, and turns file events into counts, snapshots
 * and the moment to kill. A temporary created is a write begun, and a rename onto the save's name
 * is a landing; the planned one of these sets the kill time, which the loop checks on its next
 * pass. After the game is gone the remaining events are drained, so the result covers landings the
 * loop had not yet seen.
 */
#include "KillRun.h"

#include <algorithm>

#include "FolderWatch.h"
#include "farm/SaveData.h"

namespace killtrial {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

const std::string SAVE_FILE(farm::SaveData::SAVE_FILE);
const std::string SAVE_TEMPORARY = ".~" + SAVE_FILE;

// Reads the file as it is now, which may already be a later save than the one this event
// announced.
void noteLanding(RunResult& result, const StorageFolder& storage) {
    ++result.landed;
    const auto reading = readSave(storage.save());
    if (!reading.save) {
        if (result.tornLanding.empty())
            result.tornLanding = "save " + std::to_string(result.landed) +
                                 " of the run landed as no whole save: " + reading.problem;
        return;
    }
    if (!result.firstLanded)
        result.firstLanded = reading.save;
    result.lastLanded = reading.save;
}

}  // namespace

const char* name(Moment moment) {
    switch (moment) {
        case Moment::NEVER:
            return "never";
        case Moment::ANY_TIME:
            return "at any time";
        case Moment::DURING_A_WRITE:
            return "while a save is written";
        case Moment::AFTER_A_LANDING:
            return "just after a save landed";
    }
    return "";
}

std::filesystem::path StorageFolder::save() const {
    return data() / SAVE_FILE;
}

RunResult playAndKill(const KillPlan& plan, const std::vector<std::string>& arguments,
                      const StorageFolder& storage, const std::filesystem::path& log,
                      std::chrono::seconds timeout) {
    RunResult result;
    // The watch must exist before the game starts, or its earliest events would be missed.
    FolderWatch watch(storage.data());
    GameProcess game(arguments, log);
    result.pid = game.pid();
    const auto started = Clock::now();
    // The maximum stands for no kill planned yet; a write or landing replaces it later, and NEVER
    // leaves it in place.
    auto killAt = plan.moment == Moment::ANY_TIME ? started + plan.delay : Clock::time_point::max();
    while (!game.ending()) {
        const auto now = Clock::now();
        if (now >= killAt)
            break;
        if (now - started > timeout) {
            result.timedOut = true;
            break;
        }
        // Waiting 2 ms at most lets the loop notice an ended game or the timeout even when no
        // event comes; a kill due in 0.5 ms shortens the wait to that.
        const auto wait = std::min<Clock::duration>(killAt - now, std::chrono::milliseconds(2));
        for (const auto& event : watch.wait(std::chrono::duration_cast<microseconds>(wait))) {
            const bool write =
                event.kind == FolderWatch::Event::CREATED && event.name.starts_with(SAVE_TEMPORARY);
            const bool landing =
                event.kind == FolderWatch::Event::RENAMED_IN && event.name == SAVE_FILE;
            result.writes += write;
            if (landing)
                noteLanding(result, storage);
            // Equality with the running count makes this true for one event only: with nth 3, the
            // third write sets the kill time and the fourth does not move it.
            const bool trigger =
                (plan.moment == Moment::DURING_A_WRITE && write && result.writes == plan.nth) ||
                (plan.moment == Moment::AFTER_A_LANDING && landing && result.landed == plan.nth);
            if (trigger)
                killAt = Clock::now() + plan.delay;
        }
    }
    result.lasted = std::chrono::duration_cast<microseconds>(Clock::now() - started);
    result.ending = game.kill();
    // What landed in the last moments before the end.
    for (const auto& event : watch.wait(microseconds(0))) {
        if (event.kind == FolderWatch::Event::RENAMED_IN && event.name == SAVE_FILE)
            noteLanding(result, storage);
    }
    return result;
}

bool isTemporary(const std::string& file) {
    return file.starts_with(".~") && file.ends_with(".tmp");
}

bool isOwnTemporary(const std::string& file, pid_t pid) {
    // The dot and dash bound the number: pid 123 gives ".123-", which is not found in a name
    // holding ".4123-7.tmp".
    std::string mark(1, '.');
    mark.append(std::to_string(pid)).push_back('-');
    return isTemporary(file) && file.find(mark) != std::string::npos;
}

bool leftOwnTemporary(const StorageFolder& storage, pid_t pid) {
    for (const auto& entry : std::filesystem::directory_iterator(storage.data())) {
        if (isOwnTemporary(entry.path().filename().string(), pid))
            return true;
    }
    return false;
}

}  // namespace killtrial
