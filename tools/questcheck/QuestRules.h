#pragma once
// The rules the shipped quest file keeps, so that every quest can be offered, read and
// finished by a player who never buys rainbows. Each fault names the quest's level, index and
// giver.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QuestSource.h"

namespace questcheck {

// One way to get an errand's target with gold: the level it opens at, whether only one may
// stand on the farm.
struct Offer {
    int level = 0;
    bool singleCopy = false;
};

struct QuestFacts {
    // By errand target id; crops are 0 to 14. Rainbow-priced items and seed crops have none.
    std::map<int, std::vector<Offer>> offers;
    // Entry i is the XP at which level i + 1 is reached.
    std::vector<int> xpPerLevel;
};

// (level, index, giver) of each id, in id order.
struct Place {
    int level = 0;
    int index = 0;
    std::string giver;
};

// A dialogue line as the dialogue screen shows it: its lines and the widest line, in the game
// font at the screen's size; throws glyphcode::EncodeError for text the glyph code lacks.
struct LineSize {
    int lines = 0;
    int width = 0;
};
using MeasureLine = std::function<LineSize(const std::u32string& text)>;

// The dialogue screen's text column.
struct LineRoom {
    int lines = 0;
    int width = 0;
};

std::vector<std::string> checkQuests(const std::vector<SourceQuest>& quests,
                                     const std::vector<Place>& places, const QuestFacts& facts,
                                     const MeasureLine& measure, const LineRoom& room);

}  // namespace questcheck
