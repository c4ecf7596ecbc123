// The quest section of the save file: the level queue, the six character queues and the HQ
// quest, each written as the head's id, seen flag and errand counts, then the further ids.

#include <charconv>
#include <cmath>
#include <string>

#include "farm/TextCodec.h"
#include "farm/TextNumber.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/quests/GeneratedQuests.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "platform/Services.h"

namespace farm {

namespace {

// The eight fields are the id, the deadline and three pairs of target and count.
constexpr std::size_t HQ_PIECES = 9;  // eight fields and the empty piece after the last ";"

// Callers cast to std::int64_t because a 32-bit argument would convert equally well to all three
// overloads and the call would be ambiguous.
std::u16string field(std::int64_t value) {
    return TextCodec::ascii(std::to_string(value)) + u";";
}

std::u16string field(bool value) {
    return value ? u"true;" : u"false;";
}

// The shortest decimal that reads back as the same number, never in exponent form.
std::u16string field(double value) {
    // Written out without an exponent, a double needs at most some 330 characters, so the result
    // fits and end.ptr marks its end.
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    return TextCodec::ascii(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits))) +
           u";";
}

// Writes target and count for each errand in the quest's own order, which takeCounts relies on to
// pair them again. An errand with target 3 and count 5 becomes "3;5;".
std::u16string errandFields(const Quest& quest) {
    std::u16string text;
    for (const ErrandPhase* errand : quest.errands())
        text += field(std::int64_t{errand->target}) + field(std::int64_t{errand->count});
    return text;
}

// Only the head carries progress; the quests behind it are saved by id alone. A head 12 already
// seen, with one errand of target 3 and count 5, followed by quests 13 and 14, gives
// "12;true;3;5;+13;14;". An empty queue gives just "+".
std::u16string queuePart(const std::vector<Quest>& queue) {
    std::u16string text;
    if (!queue.empty()) {
        const Quest& head = queue.front();
        text = field(std::int64_t{head.id}) + field(head.dialogSeen) + errandFields(head);
    }
    text += u"+";
    for (std::size_t i = 1; i < queue.size(); ++i)
        text += field(std::int64_t{queue[i].id});
    return text;
}

// Returns at least one piece, even for empty text, so callers may index piece 0 without a check.
// The pieces are views into the text and must not outlive it.
std::vector<std::u16string_view> split(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        // At the last piece `at` is npos, and substr cuts the oversized length down to the rest of
        // the text.
        pieces.push_back(text.substr(start, at - start));
        if (at == std::u16string_view::npos)
            return pieces;
        start = at + 1;
    }
}

// The fields of a head or tail: split at ";", without the empty piece after the last one.
std::vector<std::u16string_view> fields(std::u16string_view text) {
    // "12;true;" gives two pieces and empty text gives none, which is how LoadFromString
    // recognises a queue saved without a head.
    auto pieces = split(text, u';');
    if (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

std::int32_t intField(std::u16string_view text) {
    return TextNumber::toInt32(TextNumber::parse(text));
}

std::uint32_t countField(std::u16string_view text) {
    return TextNumber::toUint32(TextNumber::parse(text));
}

// The decoded head of a queue; each errand is a pair of target and count, in saved order.
struct SavedHead {
    std::int32_t id = 0;
    bool seen = false;
    std::vector<GeneratedQuests::Errand> errands;
};

// Needs at least one piece, since at(0) throws on an empty list; the caller checks this first. A
// missing seen flag reads as false.
SavedHead headOf(const std::vector<std::u16string_view>& pieces) {
    SavedHead head;
    head.id = intField(pieces.at(0));
    head.seen = pieces.size() > 1 && pieces[1] == u"true";
    // Pairs start after the id and the flag. A target left without its count at the end is
    // dropped.
    for (std::size_t i = 2; i + 1 < pieces.size(); i += 2)
        head.errands.emplace_back(countField(pieces[i]), countField(pieces[i + 1]));
    return head;
}

// Saved counts are taken only where the saved target is the errand's own.
void takeCounts(Quest& quest, const SavedHead& head) {
    // The errands are pointers into the quest, so the counts are written straight into it. Pairs
    // are matched by position: a saved "3;5;" against an errand of target 4 leaves that errand's
    // count as it was.
    const auto errands = quest.errands();
    for (std::size_t i = 0; i < errands.size() && i < head.errands.size(); ++i) {
        if (errands[i]->target == head.errands[i].first)
            errands[i]->count = head.errands[i].second;
    }
    quest.dialogSeen = head.seen;
}

}  // namespace

// The parts are joined by "&" in a fixed order that LoadFromString finds by index: 0 the level
// queue, 1 to 6 the character queues, 7 the HQ quest. Without an HQ quest the last part is empty,
// but its "&" is still written.
std::u16string QuestManger::getSaveString() {
    std::u16string text = queuePart(LevelQuestQueue);
    for (const auto& queue : CharQuestQueue)
        text.append(u"&").append(queuePart(queue));
    text += u"&";
    if (CurrentHqQuest) {
        // The deadline stands where a queue's head has its seen flag, so this part cannot be read
        // with headOf.
        text += field(std::int64_t{CurrentHqQuest->id}) + field(CurrentHqQuest->deadline) +
                errandFields(*CurrentHqQuest);
    }
    return text;
}

// Quests are appended to the queues, not put in place of what they hold, so the queues need to be
// empty before the call.
void QuestManger::LoadFromString(std::u16string_view section) {
    const auto parts = split(section, u'&');
    // Restores one part into its queue; a part that the text does not have leaves the queue
    // untouched.
    const auto queueOf = [&](std::size_t part, std::vector<Quest>& queue, bool levelQueue) {
        if (part >= parts.size())
            return;
        const auto halves = split(parts[part], u'+');
        const auto headPieces = fields(halves[0]);
        if (!headPieces.empty()) {
            const SavedHead head = headOf(headPieces);
            std::optional<Quest> quest;
            // Ids from 0 up are looked up in the quest file. Negative ids belong to random quests,
            // which are rebuilt from the id and their first saved errand, and are accepted only as
            // the head of the level queue.
            if (head.id >= 0) {
                quest = fileQuest(head.id);
                if (quest)
                    takeCounts(*quest, head);
            } else if (levelQueue && !head.errands.empty()) {
                quest = GeneratedQuests::rebuildRandomQuest(head.id, head.errands.front());
                if (quest)
                    quest->dialogSeen = head.seen;
            }
            if (quest)
                queue.push_back(std::move(*quest));
        }
        // If the head could not be restored, the first quest found here becomes the queue's head,
        // with the counts fileQuest gives it.
        if (halves.size() > 1) {
            for (const auto id : fields(halves[1])) {
                if (auto quest = fileQuest(intField(id)))
                    queue.push_back(std::move(*quest));
            }
        }
    };

    queueOf(0, LevelQuestQueue, true);
    // Sohrab's queue must not stay empty, which is why his bubble is set below without a check.
    // The new quest depends on the current level, so that has to be loaded before this runs.
    if (LevelQuestQueue.empty())
        LevelQuestQueue.push_back(
            GeneratedQuests::makeRandomQuest(GameStateHolder::currentLevel()));
    setBubble(SOHRAB, true);
    for (std::uint32_t c = 0; c < CHARACTER_QUEUES; ++c) {
        queueOf(c + 1, CharQuestQueue[c], false);
        if (!CharQuestQueue[c].empty())
            setBubble(c, true);
    }

    if (parts.size() <= CHARACTER_QUEUES + 1)
        return;
    // split is used instead of fields so that the empty last piece counts: a part cut off before
    // its final ";" yields eight pieces or fewer and is refused.
    const auto hq = split(parts[CHARACTER_QUEUES + 1], u';');
    if (hq.size() != HQ_PIECES)
        return;
    std::array<GeneratedQuests::Errand, 3> errands;
    // The pairs sit at pieces 2 and 3, 4 and 5, 6 and 7.
    for (std::size_t i = 0; i < errands.size(); ++i)
        errands[i] = {countField(hq[2 + 2 * i]), countField(hq[3 + 2 * i])};
    CurrentHqQuest =
        GeneratedQuests::rebuildHqQuest(intField(hq[0]), TextNumber::parse(hq[1]), errands);
    if (!CurrentHqQuest)
        return;
    showHqButton(true);
    // Runs last, with the quest and its button in place, so that nothing here overrides what the
    // expiry check decides.
    expireHqQuest(platform::services().clock->nowMs());
}

}  // namespace farm
