/*
 * Judges a finished run from two sources: what was seen while it ran and what its folder holds
 * now. The checks are independent and add to one list, so a single run can yield several findings.
 * The save is handed back whenever it is whole, even beside findings, so a caller has to look at
 * the findings before building on it.
 */
#include "RunVerdict.h"

#include "farm/SaveData.h"

namespace killtrial {

const char* name(Fault fault) {
    switch (fault) {
        case Fault::TORN:
            return "torn";
        case Fault::LOST:
            return "lost";
        case Fault::FRESH:
            return "fresh";
        case Fault::REFUSED:
            return "refused";
        case Fault::STALE:
            return "stale";
    }
    return "";
}

Verdict judge(const RunResult& result, const SaveSnapshot& startedOn,
              const StorageFolder& storage) {
    Verdict verdict;
    auto& findings = verdict.findings;
    // Tested first because a run that timed out was then killed by us, and the next branch would
    // let it pass.
    if (result.timedOut)
        findings.push_back({Fault::REFUSED, "the run did not end within its time"});
    else if (!result.ending.killed && (result.ending.signal != 0 || result.ending.exitCode != 0))
        findings.push_back({Fault::REFUSED, "the game " + result.ending.describe()});
    if (!result.tornLanding.empty())
        findings.push_back({Fault::TORN, result.tornLanding});

    const auto reading = readSave(storage.save());
    verdict.save = reading.save;
    if (reading.missing)
        findings.push_back({Fault::LOST, "the save file is gone"});
    else if (!reading.save)
        findings.push_back({Fault::TORN, "the save is no whole save: " + reading.problem});
    for (const auto& entry : std::filesystem::directory_iterator(storage.data())) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(farm::SaveData::DAMAGED_PREFIX))
            findings.push_back({Fault::FRESH, "the game moved the save aside as " + file});
        // Only a run that got as far as saving has surely taken the folder over.
        if (result.landed > 0 && isTemporary(file) && !isOwnTemporary(file, result.pid))
            findings.push_back({Fault::STALE, "an earlier run's " + file + " is still there"});
    }
    if (reading.save) {
        const auto notOlderThan = [&](const SaveSnapshot& landed) {
            if (const auto back = wentBack(landed, *reading.save); !back.empty())
                findings.push_back({Fault::LOST, "the save file holds " + back});
        };
        // Both are needed: a run killed before its first landing has only the save it started on
        // to be measured against.
        notOlderThan(startedOn);
        if (result.lastLanded)
            notOlderThan(*result.lastLanded);
    }
    // The first landing is compared by itself, since it shows whether the run carried on the farm
    // it was given, whatever was saved later.
    if (result.firstLanded) {
        if (const auto back = wentBack(startedOn, *result.firstLanded); !back.empty())
            findings.push_back({Fault::FRESH, "the run's first save is " + back});
    } else if (!result.ending.killed && !result.timedOut && result.tornLanding.empty()) {
        findings.push_back({Fault::FRESH, "a whole run on a saved farm saved nothing"});
    }
    return verdict;
}

}  // namespace killtrial
