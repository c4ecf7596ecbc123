#pragma once
// The quest file as written: XML in the game's format with its texts in Unicode Persian, read
// as it stands so the checker can name every fault. Line breaks are the token "newline".

#include <string>
#include <string_view>
#include <vector>

namespace questcheck {

struct SourcePhase {
    bool errand = false;
    std::string speaker;  // a line's speaker
    std::u32string text;  // with "\n" for each "newline", the lines trimmed
    std::string type;     // an errand's "Build" or "Harvest"
    int target = -1;
    int count = -1;
};

struct SourceQuest {
    int line = 0;  // in the source file
    int id = 0;
    // -1 where the element is missing or not a plain decimal number.
    int level = -1;
    int index = -1;
    int xp = -1;
    std::string giver;
    std::u32string cue;
    std::vector<SourcePhase> phases;

    // "level 3, index 2, Lale".
    std::string place() const;
    std::vector<const SourcePhase*> lines() const;
    std::vector<const SourcePhase*> errands() const;
};

// Throws std::runtime_error for text that is not XML or not UTF-8.
std::vector<SourceQuest> readQuestSource(std::string_view xml);

// Logical text with "\n" where the source has "newline", each line trimmed.
std::u32string spokenText(std::string_view source);

}  // namespace questcheck
