/*
 * Parses the quest XML into plain records for the rule checks. Malformed XML throws with its line
 * number, but odd content does not: a missing element becomes empty text and a bad number becomes
 * -1, so the rules can report it beside the quest it belongs to. Quests keep their file order,
 * which gives them their ids.
 */
#include "QuestSource.h"

#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

#include "Utf.h"

namespace questcheck {

namespace {

constexpr std::string_view BLANKS = " \t\r\n";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(BLANKS);
    // Text of blanks alone must return here, as substr would throw for a start of npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string_view textOf(const pugi::xml_node& element) {
    return trimmed(element.child_value());
}

// Gives -1 for anything but one to nine digits, so "-3", "1.5" and empty text all become -1. Zero
// cannot be the mark, because it is a valid target. Nine digits always fit an int, so stoi cannot
// overflow.
int plainNumber(std::string_view text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(std::string(text));
}

int lineAt(std::string_view xml, std::ptrdiff_t offset) {
    const auto end = xml.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(xml));
    return 1 + static_cast<int>(std::count(xml.begin(), end, '\n'));
}

SourcePhase phaseOf(const pugi::xml_node& element) {
    SourcePhase phase;
    phase.errand = std::string_view(element.name()) == "errandPhase";
    // Only the fields of the phase's own kind are filled; the others keep their defaults.
    if (phase.errand) {
        phase.type = textOf(element.child("type"));
        phase.target = plainNumber(textOf(element.child("target")));
        phase.count = plainNumber(textOf(element.child("count")));
    } else {
        phase.speaker = textOf(element.child("character"));
        phase.text = spokenText(textOf(element.child("text")));
    }
    return phase;
}

}  // namespace

std::string SourceQuest::place() const {
    return "level " + std::to_string(level) + ", index " + std::to_string(index) + ", " + giver;
}

// The pointers lead into this quest's phases, so they hold only while the quest lives and its
// phases are not changed.
std::vector<const SourcePhase*> SourceQuest::lines() const {
    std::vector<const SourcePhase*> found;
    for (const auto& phase : phases) {
        if (!phase.errand)
            found.push_back(&phase);
    }
    return found;
}

std::vector<const SourcePhase*> SourceQuest::errands() const {
    std::vector<const SourcePhase*> found;
    for (const auto& phase : phases) {
        if (phase.errand)
            found.push_back(&phase);
    }
    return found;
}

std::u32string spokenText(std::string_view source) {
    constexpr std::string_view token = "newline";
    std::u32string text;
    std::size_t from = 0;
    while (true) {
        const auto at = source.find(token, from);
        // Without a further token, at is npos and the length runs past the end, so substr takes
        // the rest. "salam newline khoobi" becomes "salam", a line break and "khoobi", each piece
        // trimmed.
        text += glyphcode::utf8ToCodePoints(trimmed(source.substr(from, at - from)));
        if (at == std::string_view::npos)
            return text;
        text.push_back(U'\n');
        from = at + token.size();
    }
}

std::vector<SourceQuest> readQuestSource(std::string_view xml) {
    pugi::xml_document document;
    const auto parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw std::runtime_error("line " + std::to_string(lineAt(xml, parsed.offset)) + ": " +
                                 parsed.description());
    }
    std::vector<SourceQuest> quests;
    for (const auto& element : document.child("questData").children("quest")) {
        SourceQuest quest;
        // Counted from the quests read so far, so moving a quest in the file changes its id.
        quest.id = static_cast<int>(quests.size());
        quest.line = lineAt(xml, element.offset_debug());
        quest.level = plainNumber(textOf(element.child("level")));
        quest.index = plainNumber(textOf(element.child("index")));
        quest.xp = plainNumber(textOf(element.child("xp")));
        quest.giver = textOf(element.child("character"));
        quest.cue = spokenText(textOf(element.child("dialogCue")));
        for (const auto& phase : element.child("phases").children()) {
            const std::string_view kind = phase.name();
            if (kind == "dialogPhase" || kind == "errandPhase")
                quest.phases.push_back(phaseOf(phase));
        }
        quests.push_back(std::move(quest));
    }
    return quests;
}

}  // namespace questcheck
