/*
 * Splits a decoded save into its sections and fields and refuses one whose outline is wrong. parse
 * fills the sections, version and times; gameStateFields then rebuilds the header without its
 * first four fields for the game state's own reader. Field positions are fixed by
 * SaveData::getSaveString.
 */
#include "farm/SaveText.h"

#include <cmath>

#include "farm/TextNumber.h"

namespace farm {

namespace {

constexpr std::size_t NAME_FIELD = 4, WORKERS_FIELD = 10;

double finiteTime(std::u16string_view field) {
    const double value = TextNumber::parse(field);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

// Keeps empty fields and drops text after the last ";": "1;;2" gives "1" and "". The views point
// into the section and must not outlive it.
std::vector<std::u16string_view> SaveText::fields(std::u16string_view section) {
    std::vector<std::u16string_view> out;
    std::size_t start = 0;
    for (std::size_t at = section.find(u';'); at != std::u16string_view::npos;
         at = section.find(u';', start)) {
        out.push_back(section.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

std::u16string SaveText::gameStateFields() const {
    const auto header = fields(sections[0]);
    std::u16string text;
    for (std::size_t i = NAME_FIELD; i < header.size(); ++i) {
        if (i == WORKERS_FIELD && workersDamaged()) {
            text += u"0;";
            continue;
        }
        text.append(header[i]).push_back(u';');
    }
    return text;
}

bool SaveText::workersDamaged() const {
    const auto header = fields(sections[0]);
    if (header.size() <= WORKERS_FIELD)
        return false;
    const double workers = TextNumber::parse(header[WORKERS_FIELD]);
    // Both 0 and MAX_WORKERS itself are accepted.
    return workers < 0 || workers > MAX_WORKERS;
}

std::optional<SaveText> SaveText::parse(std::u16string_view plain, std::string& problem) {
    SaveText save;
    std::size_t count = 0, start = 0;
    // Runs one step past the end, so the end closes the last section as a "#" would. "a#b##" gives
    // four sections, the last two empty; an empty text gives one.
    for (std::size_t i = 0; i <= plain.size(); ++i) {
        if (i < plain.size() && plain[i] != u'#')
            continue;
        if (count == SECTIONS) {
            problem = "more than four sections";
            return std::nullopt;
        }
        save.sections[count++] = std::u16string(plain.substr(start, i - start));
        start = i + 1;
    }
    if (count != SECTIONS) {
        problem = "only " + std::to_string(count) + " sections";
        return std::nullopt;
    }
    const auto header = fields(save.sections[0]);
    if (header.size() < HEADER_FIELDS) {
        problem = "the header has " + std::to_string(header.size()) + " fields";
        return std::nullopt;
    }
    if (!TextNumber::parseWhole(header[0], save.version)) {
        problem = "the format version is not a whole number";
        return std::nullopt;
    }
    save.saveTime = finiteTime(header[2]);
    save.lastLogTime = finiteTime(header[3]);
    return save;
}

}  // namespace farm
