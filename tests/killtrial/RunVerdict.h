#pragma once
// What a run left in the storage folder, judged: the save whole, no older than any save that
// had landed, the farm carried on by the run's own first save, the start not refused and no
// earlier run's temporary file left behind.

#include <optional>
#include <string>
#include <vector>

#include "KillRun.h"
#include "SaveSnapshot.h"

namespace killtrial {

enum class Fault { TORN, LOST, FRESH, REFUSED, STALE };

const char* name(Fault fault);

struct Finding {
    Fault fault;
    std::string what;
};

struct Verdict {
    std::vector<Finding> findings;
    // The save the run left, when it is whole.
    std::optional<SaveSnapshot> save;
};

// `startedOn` is the save the run started on.
Verdict judge(const RunResult& result, const SaveSnapshot& startedOn, const StorageFolder& storage);

}  // namespace killtrial
