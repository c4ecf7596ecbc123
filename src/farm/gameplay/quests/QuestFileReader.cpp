/*
 * Turns the quest XML into `Quest` values in document order, building each one from small readers
 * for text, numbers and the two kinds of phase. Text is trimmed as views into the parsed document,
 * which must therefore outlive them; what a quest keeps is copied. Bad XML or an errand without a
 * positive count ends the whole read with an exception, so no partial list is returned.
 */
#include "farm/gameplay/quests/QuestFileReader.h"

#include <pugixml.hpp>

#include <string>

#include "farm/GameError.h"
#include "farm/characters/CharactersData.h"
#include "text/UnicodeText.h"

namespace farm {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A missing element reads as empty text, which `decimal` turns into 0.
std::string_view textOf(const pugi::xml_node& element) {
    return trimmed(element.child_value());
}

// Digits up to the first other character: "12abc" is 12, "" is 0.
std::uint32_t decimal(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        // No overflow check: values beyond 32 bits wrap around.
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// The file marks line breaks with the word "newline": "OnenewlineTwo" becomes two lines. Trimming
// comes first, so breaks written at either end survive. Malformed UTF-8 is replaced rather than
// rejected.
std::u16string spokenText(const pugi::xml_node& element) {
    const std::u16string source = text::utf8ToUtf16(textOf(element), text::MalformedUtf8::Replace);
    constexpr std::u16string_view token = u"newline";
    std::u16string text;
    std::size_t from = 0;
    for (auto at = source.find(token); at != std::u16string::npos; at = source.find(token, from)) {
        text.append(source, from, at - from).push_back(u'\n');
        from = at + token.size();
    }
    return text.append(source, from);
}

DialogPhase dialogPhase(const pugi::xml_node& element) {
    DialogPhase line;
    line.character = CharactersData::charNameToInt(textOf(element.child("character")));
    line.text = spokenText(element.child("text"));
    return line;
}

ErrandPhase errandPhase(const pugi::xml_node& element, const Quest& quest,
                        std::string_view giverName) {
    ErrandPhase errand;
    errand.errandType = textOf(element.child("type")) == "Build";
    errand.target = decimal(textOf(element.child("target")));
    errand.count = decimal(textOf(element.child("count")));
    // A missing or non-numeric count ends up here too. A zero must not pass, because it means
    // "done" and the errand would be complete before it began.
    if (errand.count == 0) {
        throw GameError("Errand count is zero: level " + std::to_string(quest.level) + ",index " +
                        std::to_string(quest.index) + "," + std::string(giverName));
    }
    return errand;
}

Quest questOf(const pugi::xml_node& element, std::int32_t id) {
    Quest quest;
    quest.id = id;
    const std::string_view giverName = textOf(element.child("character"));
    quest.charater = CharactersData::charNameToInt(giverName);
    quest.dialogCue = spokenText(element.child("dialogCue"));
    // Level and index are read before the phases because the errand error message quotes them.
    quest.level = decimal(textOf(element.child("level")));
    quest.index = decimal(textOf(element.child("index")));
    quest.xp = decimal(textOf(element.child("xp")));
    // Phases keep their file order, which decides what is opening and what is closing. Elements
    // with other names are skipped.
    for (const auto& phase : element.child("phases").children()) {
        const std::string_view kind = phase.name();
        if (kind == "dialogPhase")
            quest.phases.emplace_back(std::in_place_type<DialogPhase>, dialogPhase(phase));
        else if (kind == "errandPhase")
            quest.phases.emplace_back(std::in_place_type<ErrandPhase>,
                                      errandPhase(phase, quest, giverName));
    }
    return quest;
}

}  // namespace

std::vector<Quest> QuestFileReader::read(std::string_view xml) {
    pugi::xml_document document;
    const auto parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        throw GameError(std::string("quest file is not XML: ") + parsed.description());
    std::vector<Quest> quests;
    // The size before the push is the id, so a quest's id is also its position in the list.
    for (const auto& element : document.child("questData").children("quest"))
        quests.push_back(questOf(element, static_cast<std::int32_t>(quests.size())));
    return quests;
}

}  // namespace farm
