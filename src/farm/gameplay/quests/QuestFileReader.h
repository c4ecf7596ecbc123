#pragma once
// Reads the quest data file: `questData` holding `quest` elements, each with its level, index,
// giver, cue, XP and phases; the n-th quest gets id n.

#include <string_view>
#include <vector>

#include "farm/gameplay/quests/Quest.h"

namespace farm {

struct QuestFileReader {
    // Throws `GameError` "Errand count is zero: level …" or "Invalid character name".
    static std::vector<Quest> read(std::string_view xml);
};

}  // namespace farm
