#pragma once
// A quest: its giver, the lines told around its errands and the XP it pays.

#include <cstdint>
#include <string>
#include <vector>

#include "farm/gameplay/quests/QuestPhase.h"

namespace farm {

struct Quest {
    // Character id of the giver.
    std::uint32_t charater = 0;
    // The line by which the giver reminds the player; it also ends each conversation.
    std::u16string dialogCue;
    // Place among the quests of the same level and giver, from 1.
    std::uint32_t index = 0;
    std::uint32_t level = 0;
    double xp = 0;
    // File quests: place in the file; random quests -1 to -5; the HQ quest 1000, or -1000
    // once completed.
    std::int32_t id = 0;
    // Milliseconds since 1970; 0 for file and random quests.
    double deadline = 0;
    // Errands count only once the opening was seen.
    bool dialogSeen = false;
    bool isRandomQuest = false;
    std::vector<QuestPhase> phases;

    std::vector<ErrandPhase*> errands();
    std::vector<const ErrandPhase*> errands() const;
    // All errand counts are 0 (so also a quest without errands).
    bool isComplete() const;
    // The lines before the first errand.
    std::vector<DialogPhase> openingLines() const;
    // The lines after the first errand, errands skipped.
    std::vector<DialogPhase> closingLines() const;
    // The giver speaking the cue, as the flow adds it to a conversation.
    DialogPhase cueLine(std::uint32_t speaker, bool finished) const;
};

}  // namespace farm
