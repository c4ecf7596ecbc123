// questcheck: refuses a quest file that breaks the rules a player needs to get through it
// (see QuestRules.h); every fault is printed with the quest's level, index and giver.

#include <iostream>
#include <set>
#include <string>

#include "Files.h"
#include "FontSet.h"
#include "GlyphCodec.h"
#include "QuestRules.h"
#include "QuestSource.h"
#include "catalogue/CatalogueReader.h"
#include "catgen/BuildingFacts.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/hud/FullscreenDialog.h"

namespace {

constexpr const char* USAGE = "usage: questcheck QUESTS.xml PLACES.tsv\n";

// Gathers what the rules need from the catalogue tables in `dir` and from the game's own level
// table. `offers` is keyed by quest target id, and buildings and crops append to the same map, so
// one id can collect several offers. A table that fails to read throws out of here to main.
questcheck::QuestFacts catalogueFacts(const std::string& dir) {
    const auto buildings = catalogue::readBuildings(dir + "/buildings.tsv");
    const auto crops = catalogue::readCrops(dir + "/crops.tsv");
    const auto icons = catalogue::readIconExceptions(dir + "/icon_exceptions.tsv");
    const auto targets = catalogue::readQuestTargets(dir + "/quest_targets.tsv");
    // The whole set has to be ready before the building loop, since factsOf takes it for each
    // building.
    std::set<std::string> cropFlags;
    for (const auto& crop : crops)
        cropFlags.insert(crop.flag);

    questcheck::QuestFacts facts;
    const catgen::IdRanges ranges{39, 139};
    for (const auto& building : buildings) {
        const auto building_facts = catgen::factsOf(building, ranges, icons, targets, cropFlags,
                                                    catalogue::where(dir, building.line));
        // A building becomes an offer only with a quest id of 0 or more, a rainbow value of 0 and
        // a level cap of at least 1; a cap of 0 keeps it out. The second value of an offer is true
        // for a building that cannot be duplicated.
        if (building_facts.questId >= 0 && building.rainbow == 0 && building.levelCap >= 1) {
            facts.offers[building_facts.questId].push_back(
                {building.levelCap, !building_facts.duplicable});
        }
    }
    for (const auto& crop : crops) {
        // Crops whose flag starts with SEED_ add no offer. The rest always carry false as the
        // second value.
        if (!crop.flag.starts_with("SEED_"))
            facts.offers[crop.questTarget].push_back({crop.level, false});
    }
    for (const auto xp : farm::GameStateHolder::xpPerLevel)
        facts.xpPerLevel.push_back(static_cast<int>(xp));
    return facts;
}

std::vector<questcheck::Place> readPlaces(const std::string& path) {
    const catalogue::Table table(path, {"id", "level", "index", "giver"});
    std::vector<questcheck::Place> places;
    for (std::size_t row = 0; row < table.size(); ++row) {
        // A place's position in the returned vector is its id, so a gap, a repeat or a swapped row
        // is refused: the third row must have id 2.
        if (table.number(row, "id") != static_cast<int>(row))
            throw std::runtime_error(table.where(row) + "ids run from 0 in order");
        places.push_back(
            {table.number(row, "level"), table.number(row, "index"), table.text(row, "giver")});
    }
    return places;
}

text::Resources fontFiles(const std::string& dir) {
    text::Resources files;
    const std::string name = "Vazirmatn-Regular.ttf";
    const std::string bytes = glyphcode::readFile(dir + "/" + name);
    files.add("fonts/" + name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return files;
}

// The dialogue screen's text column.
constexpr questcheck::LineRoom dialogueRoom{farm::FullscreenDialog::MAX_TEXT_LINES,
                                            static_cast<int>(farm::FullscreenDialog::TEXT_WIDTH)};

int run(const std::string& questsPath, const std::string& placesPath) {
    const auto quests = questcheck::readQuestSource(glyphcode::readFile(questsPath));
    const auto table = text::GlyphTable::parse(glyphcode::readFile(QUESTCHECK_TABLE));
    const glyphcode::GlyphCodec codec(table);
    const auto files = fontFiles(QUESTCHECK_FONT_DIR);
    glyphcode::FontSet fonts(files, table);
    const auto& font = fonts.get(static_cast<int>(farm::FullscreenDialog::TEXT_SIZE), false);
    // Text is measured in glyph code, the form the font is asked about, so it is encoded first.
    // The codec and the font are captured by reference and must outlive the call to checkQuests.
    const questcheck::MeasureLine measure = [&](const std::u32string& spoken) {
        const auto stored = codec.encode(spoken);
        // Encoded letters can happen to spell the token that means a line break, even though the
        // Persian text holds no such word.
        if (stored.find(u"newline") != std::u16string::npos)
            throw glyphcode::EncodeError("its glyph code reads as the line-break token newline");
        const auto size = font.measure(stored);
        return questcheck::LineSize{size.lines, size.width};
    };
    const auto faults =
        questcheck::checkQuests(quests, readPlaces(placesPath),
                                catalogueFacts(QUESTCHECK_CATALOGUE_DIR), measure, dialogueRoom);
    // Every fault is printed before the exit status is settled, so one run shows them all.
    for (const auto& fault : faults)
        std::cerr << questsPath << ": " << fault << "\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace

// Exits with 0 when no fault was found, 1 for faults or an exception, and 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << USAGE;
        return 2;
    }
    try {
        return run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "questcheck: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
