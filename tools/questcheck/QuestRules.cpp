/*
 * Runs a series of independent checks over the parsed quests and gathers every broken rule as a
 * line of text, so one run shows all faults. One pass looks at each quest alone: its header,
 * errands and the room its texts take. The others compare quests with each other, with the
 * recorded ids and with what the tutorial expects. All of them read the same quest list, in which
 * a quest's position is its id, and none changes it. Numbers that could not be read arrive as -1
 * and are caught by the range checks.
 */
#include "QuestRules.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "GlyphCodec.h"

namespace questcheck {

namespace {

// Givers and speakers must match one of these exactly, including upper and lower case.
constexpr std::array<std::string_view, 7> NAMES = {"Abbas", "Bahador", "Gholam", "Jafar",
                                                   "Ladan", "Lale",    "Sohrab"};
constexpr std::string_view SOHRAB = "Sohrab";
constexpr std::string_view GHOLAM = "Gholam";
constexpr int MAX_LEVEL = 20;
constexpr int FIRST_SIDE_LEVEL = 3;
constexpr int FIRST_BUILDING_TARGET = 15;

// The tutorial's own actions: the garden, Frankenia, Papital and hiring a worker.
constexpr std::array<int, 4> TUTORIAL_TARGETS = {52, 0, 1, 69};

// The quests the tutorial walks through, as its steps expect them.
struct FixedQuest {
    int level, index;
    // Speakers in order up to the errand, and after it in the second list. Only the names are
    // compared, so the wording of these lines may change without a fault.
    std::vector<std::string> before;
    std::string type;
    int target, count;
    std::vector<std::string> after;
    int xp;
};
// The position in this list is the quest's id: the entries stand for ids 0, 1 and 2, and
// firstQuests compares them by that position.
const std::vector<FixedQuest>& fixedQuests() {
    static const std::vector<FixedQuest> fixed = {
        {1,
         1,
         {"Sohrab", "Bahador", "Sohrab", "Bahador", "Sohrab"},
         "Build",
         52,
         1,
         {"Sohrab"},
         100},
        {1, 2, {"Sohrab", "Bahador", "Sohrab"}, "Harvest", 0, 1, {"Sohrab", "Bahador"}, 100},
        {2, 1, {"Sohrab", "Bahador"}, "Build", 69, 1, {"Sohrab"}, 100}};
    return fixed;
}

bool isName(std::string_view name) {
    return std::find(NAMES.begin(), NAMES.end(), name) != NAMES.end();
}

// Holds references to the quests, facts and measuring function, so it must not outlive the call
// that passed them in. Checks append to faults and carry on.
class Checker {
  public:
    Checker(const std::vector<SourceQuest>& quests, const QuestFacts& facts,
            const MeasureLine& measure, const LineRoom& room)
        : quests_(quests), facts_(facts), measure_(measure), room_(room) {}

    std::vector<std::string> faults;

    void fault(const SourceQuest& quest, const std::string& message) {
        faults.push_back("line " + std::to_string(quest.line) + ": " + quest.place() + ": " +
                         message);
    }
    // For a quest that is absent: there is no source line to point at, so the level and giver have
    // to do.
    void fault(int level, std::string_view giver, const std::string& message) {
        faults.push_back("level " + std::to_string(level) + ", " + std::string(giver) + ": " +
                         message);
    }

    // An unknown speaker does not stop the text check, so one bad line can yield two faults.
    void eachQuest() {
        for (const auto& quest : quests_) {
            header(quest);
            for (const auto* errand : quest.errands())
                errandOf(quest, *errand);
            if (quest.errands().empty())
                fault(quest, "has no errand");
            for (const auto* line : quest.lines()) {
                if (!isName(line->speaker))
                    fault(quest, "unknown speaker \"" + line->speaker + "\"");
                text(quest, "a line", line->text);
            }
            text(quest, "the cue", quest.cue);
        }
    }

    void places(const std::vector<Place>& list) {
        // A difference in length is reported and the shared part is still compared. That shows
        // where the lists part: a quest inserted at id 5 instead of appended puts a different
        // quest under id 5, and the ids after it shift too.
        if (list.size() != quests_.size()) {
            faults.push_back("the place list holds " + std::to_string(list.size()) +
                             " quests, the file " + std::to_string(quests_.size()) +
                             ": a shipped quest keeps its id, a new one is added to both");
        }
        for (std::size_t id = 0; id < list.size() && id < quests_.size(); ++id) {
            const auto& q = quests_[id];
            const auto& p = list[id];
            if (q.level != p.level || q.index != p.index || q.giver != p.giver) {
                fault(q, "id " + std::to_string(id) + " was level " + std::to_string(p.level) +
                             ", index " + std::to_string(p.index) + ", " + p.giver +
                             " (saves store the id)");
            }
        }
    }

    void firstQuests() {
        const auto& fixed = fixedQuests();
        for (std::size_t id = 0; id < fixed.size(); ++id) {
            // Reported without touching quests_, which has no such entry; the loop goes on so that
            // each missing tutorial quest gets its own fault.
            if (id >= quests_.size()) {
                fault(fixed[id].level, SOHRAB,
                      "the tutorial's quest " + std::to_string(id) + " is missing");
                continue;
            }
            const auto& q = quests_[id];
            const auto& f = fixed[id];
            const auto errands = q.errands();
            std::vector<std::string> before, after;
            for (const auto& phase : q.phases) {
                if (phase.errand)
                    break;
                before.push_back(phase.speaker);
            }
            bool past = false;
            for (const auto& phase : q.phases) {
                // past is updated after this test, so an errand never counts as a line. Phases
                // Sohrab, errand, Bahador give before = {Sohrab} and after = {Bahador}.
                if (past && !phase.errand)
                    after.push_back(phase.speaker);
                past = past || phase.errand;
            }
            // The errand count is tested before errands[0] is read; the && chain stops there for a
            // quest without errands, so the order of these conditions matters.
            const bool same = q.level == f.level && q.index == f.index && q.giver == SOHRAB &&
                              errands.size() == 1 && errands[0]->type == f.type &&
                              errands[0]->target == f.target && errands[0]->count == f.count &&
                              before == f.before && after == f.after && q.xp == f.xp;
            if (!same)
                fault(q, "differs from the tutorial's quest " + std::to_string(id));
        }
    }

    void mainLine() {
        for (int level = 1; level <= MAX_LEVEL; ++level) {
            // Only index 1 is required at each level. Further quests of a level are optional here,
            // apart from the two named below, and indexRuns sees to their numbering.
            if (!find(level, 1, SOHRAB))
                fault(level, SOHRAB, "the main line has no quest at this level");
        }
        if (!find(2, 2, SOHRAB))
            fault(2, SOHRAB, "index 2 is missing: the tutorial opens it after hiring");
        if (!find(14, 3, SOHRAB))
            fault(14, SOHRAB, "index 3 is missing: its completion starts the HQ quests");
    }

    void indexRuns() {
        std::map<std::pair<int, std::string>, std::vector<const SourceQuest*>> groups;
        for (const auto& q : quests_)
            groups[{q.level, q.giver}].push_back(&q);
        for (auto& [key, group] : groups) {
            // After sorting, the quest at position i must have index i + 1. Indices 1, 2, 4 fail
            // at the third quest and 1, 1, 2 at the second; file order inside a group does not
            // matter.
            std::sort(group.begin(), group.end(),
                      [](auto* a, auto* b) { return a->index < b->index; });
            for (std::size_t i = 0; i < group.size(); ++i) {
                if (group[i]->index != static_cast<int>(i + 1)) {
                    fault(*group[i],
                          "indices of a level and giver run 1, 2, 3 … without gaps "
                          "or repeats; the offer stops at the first missing one");
                    // One fault per group is enough, since a single gap would put the quests after
                    // it out of step as well.
                    break;
                }
            }
        }
    }

    // A side giver's figure shows up on the farm only once a conversation reaches its line.
    void sideGivers() {
        for (const auto name : NAMES) {
            if (name == SOHRAB || name == GHOLAM)
                continue;
            const SourceQuest* first = nullptr;
            for (const auto& q : quests_) {
                // Finds the giver's quest at the lowest level. The strict comparison keeps the
                // earlier one in the file when two share that level.
                if (q.giver == name && (first == nullptr || q.level < first->level))
                    first = &q;
            }
            // A name that gives no quest needs no introduction.
            if (first == nullptr)
                continue;
            if (first->level < FIRST_SIDE_LEVEL)
                fault(*first, "side quests start at level " + std::to_string(FIRST_SIDE_LEVEL));
            // The introduction has to come at a strictly lower level: a giver whose first quest is
            // at level 5 must speak in a Sohrab quest of level 4 or below. A line at level 5
            // itself does not count.
            const bool introduced = std::any_of(quests_.begin(), quests_.end(), [&](auto& q) {
                const auto lines = q.lines();
                return q.giver == SOHRAB && q.level < first->level &&
                       std::any_of(lines.begin(), lines.end(),
                                   [&](auto* line) { return line->speaker == name; });
            });
            if (!introduced) {
                fault(*first, std::string(name) +
                                  " speaks in no Sohrab quest of an earlier level, so the "
                                  "player never meets the giver");
            }
        }
    }

    // The tutorial test finds level 2's second quest still open after the tutorial's end.
    void tutorialSafe() {
        // A missing quest is passed over silently because mainLine already reports it.
        const SourceQuest* q = find(2, 2, SOHRAB);
        if (q == nullptr)
            return;
        for (const auto* errand : q->errands()) {
            const bool tutorial = std::find(TUTORIAL_TARGETS.begin(), TUTORIAL_TARGETS.end(),
                                            errand->target) != TUTORIAL_TARGETS.end();
            // Either case could complete the errand without the player acting on this quest. A
            // target that can only stand once at level 2 may be on the farm before the quest
            // opens.
            if (tutorial || onlySingleCopies(errand->target, 2)) {
                fault(*q, "target " + std::to_string(errand->target) +
                              " is done by the tutorial or stands already");
            }
        }
    }

  private:
    // Returns the first match in id order, or null. The pointer leads into the caller's quest
    // list.
    const SourceQuest* find(int level, int index, std::string_view giver) const {
        for (const auto& q : quests_) {
            if (q.level == level && q.index == index && q.giver == giver)
                return &q;
        }
        return nullptr;
    }

    // Keeps the offers open at the given level or earlier. A target absent from the facts gives an
    // empty list, which errandOf reads as not obtainable with gold.
    std::vector<Offer> offersAt(int target, int level) const {
        std::vector<Offer> open;
        if (const auto it = facts_.offers.find(target); it != facts_.offers.end()) {
            std::copy_if(it->second.begin(), it->second.end(), std::back_inserter(open),
                         [&](const Offer& o) { return o.level <= level; });
        }
        return open;
    }

    // True when every open offer is limited to one copy. The test for emptiness is needed because
    // all_of is true for an empty list. With a single-copy offer from level 1 and an unlimited one
    // from level 5, level 3 gives true and level 5 gives false.
    bool onlySingleCopies(int target, int level) const {
        const auto open = offersAt(target, level);
        return !open.empty() &&
               std::all_of(open.begin(), open.end(), [](const Offer& o) { return o.singleCopy; });
    }

    // Each field is checked even when an earlier one failed, so no later step may assume that the
    // level is in range.
    void header(const SourceQuest& q) {
        if (!isName(q.giver))
            fault(q, "unknown giver \"" + q.giver + "\"");
        if (q.giver == GHOLAM)
            fault(q, "Gholam is every worker, so he gives no quest");
        if (q.level < 1 || q.level > MAX_LEVEL)
            fault(q, "the level runs from 1 to " + std::to_string(MAX_LEVEL));
        if (q.index < 1)
            fault(q, "the index is a number from 1");
        if (q.xp < 1) {
            // Repeats the level range because the level indexes the table below, and at() would
            // throw for a bad one. The top level is left out, as there is no next level to skip.
            fault(q, "the XP is a whole number above 0");
        } else if (q.level >= 1 && q.level < MAX_LEVEL) {
            // Entry i holds the start of level i + 1, so for level 3 this is entry 3 minus entry
            // 2: the start of level 4 less the start of level 3.
            const int gap = facts_.xpPerLevel.at(static_cast<std::size_t>(q.level)) -
                            facts_.xpPerLevel.at(static_cast<std::size_t>(q.level - 1));
            // With a gap of 200, a reward of 199 passes and 200 is refused: a player at the very
            // start of the level would cross the whole of it at once.
            if (q.xp >= gap) {
                fault(q, "pays " + std::to_string(q.xp) + " XP, not below the level's gap of " +
                             std::to_string(gap) + ": one completion would skip a level");
            }
        }
    }

    // The type check and the target check are chained, so an unknown type gives one fault rather
    // than two. Harvest must go with a crop id and Build with any other, so Build with 3 and
    // Harvest with 20 both fail.
    void errandOf(const SourceQuest& q, const SourcePhase& e) {
        if (e.type != "Build" && e.type != "Harvest")
            fault(q, "an errand's type is \"Build\" or \"Harvest\", not \"" + e.type + "\"");
        else if ((e.type == "Harvest") != (e.target >= 0 && e.target < FIRST_BUILDING_TARGET))
            fault(q, "target " + std::to_string(e.target) + " does not fit type " + e.type);
        if (e.count < 1)
            fault(q, "an errand's count is a number from 1");
        // A negative target means the text was not a plain number. Looking up offers for it would
        // only add a misleading second fault.
        if (e.target < 0) {
            fault(q, "an errand's target is a number");
            return;
        }
        // The level used is the quest's own, so an item that opens one level later counts as
        // unobtainable. Only when something is on offer does the single-copy limit on the count
        // apply.
        if (offersAt(e.target, q.level).empty()) {
            fault(q, "target " + std::to_string(e.target) +
                         " cannot be had at this level without rainbows");
        } else if (onlySingleCopies(e.target, q.level) && e.count != 1) {
            fault(q, "target " + std::to_string(e.target) +
                         " stands once on a farm, so its count is 1");
        }
    }

    // Used for cues and spoken lines alike; what names the text in the message.
    void text(const SourceQuest& q, const std::string& what, const std::u32string& spoken) {
        if (spoken.empty()) {
            fault(q, what + " is empty");
            return;
        }
        // Measuring encodes the text and throws if the glyph code lacks a character. Catching it
        // here turns that into a fault of this quest and lets the remaining checks run.
        try {
            const LineSize size = measure_(spoken);
            // Breaking one limit is enough, and a text that fills the room exactly still fits.
            if (size.lines > room_.lines || size.width > room_.width) {
                fault(q, what + " takes " + std::to_string(size.lines) + " lines, " +
                             std::to_string(size.width) + " wide; the dialogue screen shows " +
                             std::to_string(room_.lines) + " lines of " +
                             std::to_string(room_.width));
            }
        } catch (const glyphcode::EncodeError& e) {
            fault(q, what + ": " + e.what());
        }
    }

    const std::vector<SourceQuest>& quests_;
    const QuestFacts& facts_;
    const MeasureLine& measure_;
    LineRoom room_;
};

}  // namespace

// The order of the calls only sets the order of the report. An empty result means that no rule is
// broken.
std::vector<std::string> checkQuests(const std::vector<SourceQuest>& quests,
                                     const std::vector<Place>& places, const QuestFacts& facts,
                                     const MeasureLine& measure, const LineRoom& room) {
    Checker checker(quests, facts, measure, room);
    checker.eachQuest();
    checker.places(places);
    checker.firstQuests();
    checker.mainLine();
    checker.indexRuns();
    checker.sideGivers();
    checker.tutorialSafe();
    return checker.faults;
}

}  // namespace questcheck
