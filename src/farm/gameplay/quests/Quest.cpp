/*
 * Answers questions about a quest by walking its mixed list of dialogue and errand phases. The
 * first errand divides the list: lines before it open the quest, lines after it close it.
 */
#include "farm/gameplay/quests/Quest.h"

#include <algorithm>

namespace farm {

namespace {

// The dialogue phases on one side of the first errand.
std::vector<DialogPhase> linesAround(const std::vector<QuestPhase>& phases, bool afterErrand) {
    // For line A, errand, line B, errand, line C, the opening is A and the closing is B and C.
    // Without an errand every line belongs to the opening.
    std::vector<DialogPhase> lines;
    bool errandSeen = false;
    for (const auto& phase : phases) {
        if (std::holds_alternative<ErrandPhase>(phase)) {
            errandSeen = true;
            if (!afterErrand)
                break;
        } else if (errandSeen == afterErrand) {
            lines.push_back(std::get<DialogPhase>(phase));
        }
    }
    return lines;
}

}  // namespace

// The pointers reach into `phases`, so counts can be lowered through them; adding or removing
// phases invalidates them.
std::vector<ErrandPhase*> Quest::errands() {
    std::vector<ErrandPhase*> found;
    for (auto& phase : phases) {
        if (auto* errand = std::get_if<ErrandPhase>(&phase))
            found.push_back(errand);
    }
    return found;
}

std::vector<const ErrandPhase*> Quest::errands() const {
    std::vector<const ErrandPhase*> found;
    for (const auto& phase : phases) {
        if (const auto* errand = std::get_if<ErrandPhase>(&phase))
            found.push_back(errand);
    }
    return found;
}

bool Quest::isComplete() const {
    const auto all = errands();
    return std::all_of(all.begin(), all.end(), [](const ErrandPhase* e) { return e->count == 0; });
}

std::vector<DialogPhase> Quest::openingLines() const {
    return linesAround(phases, false);
}

std::vector<DialogPhase> Quest::closingLines() const {
    return linesAround(phases, true);
}

// The speaker is passed in, and the background picture is switched off for cues.
DialogPhase Quest::cueLine(std::uint32_t speaker, bool finished) const {
    return DialogPhase{speaker, dialogCue, finished, false};
}

}  // namespace farm
