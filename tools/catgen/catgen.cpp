// Turns the catalogue data (assets/catalogue) and the encoded names and descriptions into the
// C++ tables of the building and crop catalogues, so the numbers live in one place only and
// every fact the game derives from a key is decided here, once, with the data checked.
//
// catgen <buildings.tsv> <crops.tsv> <icon_exceptions.tsv> <quest_targets.tsv>
// <texts/buildings.tsv> <texts/crops.tsv> <texts/support.txt> <out.cpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildingFacts.h"
#include "CppLiteral.h"
#include "catalogue/CatalogueReader.h"

namespace catgen {
namespace {

constexpr int BUILDING_COUNT = 156;
constexpr int NUM_BUILDINGS = 39;
constexpr int NUM_PROPS = 100;
constexpr int CROP_COUNT = 15;
constexpr int ICON_EXCEPTION_COUNT = 29;
constexpr int INPUT_COUNT = 7;

using catalogue::BuildingRow;
using catalogue::CropRow;
using catalogue::QuestTarget;
using catalogue::Table;

struct Inputs {
    std::string buildings, crops, iconExceptions, questTargets, buildingTexts, cropTexts, support;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void expectCount(const std::string& path, std::size_t rows, int expected, const char* what) {
    if (rows != static_cast<std::size_t>(expected)) {
        throw std::runtime_error(path + ": " + std::to_string(rows) + " " + what + ", expected " +
                                 std::to_string(expected));
    }
}

// The texts of row `row` belong to the record of id `id` and key `key`.
void expectTextsOf(const Table& texts, std::size_t row, int id, const std::string& key) {
    if (texts.number(row, "id") != id) {
        throw std::runtime_error(texts.where(row) + "id " + texts.text(row, "id") +
                                 " out of order, expected " + std::to_string(id));
    }
    if (texts.text(row, "key") != key) {
        throw std::runtime_error(texts.where(row) + "key " + texts.text(row, "key") +
                                 " does not match " + key);
    }
}

// A yield needs a period and a period a yield: the rules divide by one and pay the other.
void checkYields(const BuildingRow& b, const std::string& at) {
    if (b.yeildDuration > 0 && b.goldYield == 0 && b.xpYeild == 0)
        throw std::runtime_error(at + "error in building yeild data, name: " + b.key);
    if (b.yeildDuration <= 0 && (b.goldYield != 0 || b.xpYeild != 0))
        throw std::runtime_error(at + b.key + " yields with no period");
}

// Every fragment names a prop (its icon is drawn from that prop), and none hides a later one:
// the first fragment a key contains decides, so a later fragment holding an earlier one would
// never be reached.
std::vector<std::string> iconExceptions(const Table& table,
                                        const std::vector<BuildingRow>& buildings) {
    expectCount(table.path(), table.size(), ICON_EXCEPTION_COUNT, "fragments");
    std::vector<std::string> fragments;
    for (std::size_t row = 0; row < table.size(); ++row) {
        const std::string& fragment = fragments.emplace_back(table.text(row, "fragment"));
        if (std::none_of(buildings.begin(), buildings.end(),
                         [&](const BuildingRow& b) { return b.key == fragment; })) {
            throw std::runtime_error(table.where(row) + fragment + " is no building key");
        }
        for (std::size_t earlier = 0; earlier < row; ++earlier) {
            if (fragment.find(fragments[earlier]) != std::string::npos) {
                throw std::runtime_error(table.where(row) + fragment + " is hidden by " +
                                         fragments[earlier] + " of " + table.where(earlier));
            }
        }
    }
    return fragments;
}

void checkQuestTargets(const std::string& path, const std::vector<QuestTarget>& targets) {
    for (const QuestTarget& t : targets) {
        if (t.target < CROP_COUNT) {
            throw std::runtime_error(catalogue::where(path, t.line) + "target " +
                                     std::to_string(t.target) + " of " + t.fragment +
                                     " is a crop's number");
        }
    }
}

std::string flagLiteral(bool value) {
    return value ? "true" : "false";
}

std::string buildingRecord(const BuildingRow& b, const BuildingFacts& facts, const Table& texts,
                           std::size_t row, const std::string& at) {
    const std::string textsAt = texts.where(row);
    std::string out = "    {.name = " + textLiteral(texts.text(row, "name"), textsAt) +
                      ", .fileName = " + nameLiteral(b.key, at);
    const std::pair<const char*, int> numbers[] = {{"buildTime", b.buildTime},
                                                   {"gold", b.gold},
                                                   {"buildXp", b.buildXp},
                                                   {"rainbow", b.rainbow},
                                                   {"levelCap", b.levelCap},
                                                   {"goldYield", b.goldYield},
                                                   {"xpYeild", b.xpYeild},
                                                   {"yeildDuration", b.yeildDuration},
                                                   {"sizeX", b.sizeX},
                                                   {"sizeY", b.sizeY},
                                                   {"pivotXfineTune", b.pivotXfineTune},
                                                   {"pivotYfineTune", b.pivotYfineTune}};
    for (const auto& [field, value] : numbers)
        out += ", ." + std::string(field) + " = " + std::to_string(value);
    out += ",\n     .description = " + textLiteral(texts.text(row, "description"), textsAt);
    out += ",\n     .textureName = " + nameLiteral(facts.textureName, at) +
           ", .iconTextureName = " + nameLiteral(facts.iconTextureName, at) +
           ", .questId = " + std::to_string(facts.questId) +
           ", .traversal = " + flagLiteral(facts.traversal) +
           ", .duplicable = " + flagLiteral(facts.duplicable) +
           ", .removable = " + flagLiteral(facts.removable) +
           ", .animated = " + flagLiteral(facts.animated) +
           ", .housing = WorkerHousing::" + facts.housing + ", .purchaseFlag = " +
           (facts.purchaseFlag.empty() ? "{}" : nameLiteral(facts.purchaseFlag, at)) + "},\n";
    return out;
}

std::string cropRecord(const CropRow& c, const Table& texts, std::size_t row,
                       const std::string& at) {
    const bool seed = c.flag.rfind("SEED_", 0) == 0;
    if (!seed && c.flag.rfind("UPGRADE_", 0) != 0)
        throw std::runtime_error(at + "flag " + c.flag + " is neither an upgrade nor a seed");
    std::string out = "    {.name = " + textLiteral(texts.text(row, "name"), texts.where(row)) +
                      ", .constant = " + nameLiteral(c.constant, at) +
                      ", .stem = " + nameLiteral(c.stem, at);
    const std::pair<const char*, int> numbers[] = {{"level", c.level},
                                                   {"growthTime", c.growthTime},
                                                   {"price", c.price},
                                                   {"gold", c.gold},
                                                   {"goldUpgraded", c.goldUpgraded},
                                                   {"xp", c.xp},
                                                   {"xpUpgraded", c.xpUpgraded},
                                                   {"questTarget", c.questTarget}};
    for (const auto& [field, value] : numbers)
        out += ", ." + std::string(field) + " = " + std::to_string(value);
    out += ",\n     .flag = " + nameLiteral(c.flag, at) +
           ", .unlockedBySeed = " + flagLiteral(seed) +
           ", .iconTextureName = " + nameLiteral("crops_" + c.stem + "_icon_txt", at) +
           ", .stageTextureNames = {";
    for (int stage = 1; stage <= 3; ++stage) {
        out += (stage > 1 ? ", " : "") +
               nameLiteral("crops_" + c.stem + "_l" + std::to_string(stage) + "_txt", at);
    }
    return out + "}},\n";
}

std::string generate(const Inputs& in) {
    const std::vector<BuildingRow> buildings = catalogue::readBuildings(in.buildings);
    const std::vector<CropRow> crops = catalogue::readCrops(in.crops);
    const std::vector<QuestTarget> questTargets = catalogue::readQuestTargets(in.questTargets);
    const Table buildingTexts(in.buildingTexts, {"id", "key", "name", "description"});
    const Table cropTexts(in.cropTexts, {"id", "key", "name"});
    std::string support = readAll(in.support);
    while (!support.empty() && (support.back() == '\n' || support.back() == '\r'))
        support.pop_back();

    expectCount(in.buildings, buildings.size(), BUILDING_COUNT, "rows");
    expectCount(in.buildingTexts, buildingTexts.size(), BUILDING_COUNT, "rows");
    expectCount(in.crops, crops.size(), CROP_COUNT, "rows");
    expectCount(in.cropTexts, cropTexts.size(), CROP_COUNT, "rows");
    const std::vector<std::string> icons =
        iconExceptions(Table(in.iconExceptions, {"fragment"}), buildings);
    checkQuestTargets(in.questTargets, questTargets);
    std::set<std::string> cropFlags;
    for (const CropRow& c : crops)
        cropFlags.insert(c.flag);

    std::string out =
        "// Generated by tools/catgen from assets/catalogue and the encoded texts. Do not edit.\n"
        "#include \"farm/gameplay/BuildingsData.h\"\n"
        "#include \"farm/gameplay/CropsData.h\"\n"
        "#include \"farm/gameplay/StringsData.h\"\n\n"
        "namespace farm {\n\n"
        "const std::array<BuildingRecord, BuildingsData::NUM_BUILDINGS> "
        "BuildingsData::buildingsData = {{\n";
    for (std::size_t row = 0; row < buildings.size(); ++row) {
        const BuildingRow& b = buildings[row];
        const std::string at = catalogue::where(in.buildings, b.line);
        expectTextsOf(buildingTexts, row, b.id, b.key);
        checkYields(b, at);
        if (row == NUM_BUILDINGS) {
            out +=
                "}};\n\nconst std::array<BuildingRecord, BuildingsData::NUM_PROPS + "
                "BuildingsData::NUM_UPGRADES> BuildingsData::propsData = {{\n";
        }
        const BuildingFacts facts = factsOf(b, {NUM_BUILDINGS, NUM_BUILDINGS + NUM_PROPS}, icons,
                                            questTargets, cropFlags, at);
        out += buildingRecord(b, facts, buildingTexts, row, at);
    }
    out += "}};\n\nconst std::array<std::string_view, " + std::to_string(ICON_EXCEPTION_COUNT) +
           "> BuildingsData::propsIconExceptionList = {\n";
    for (const std::string& fragment : icons)
        out += "    " + nameLiteral(fragment, in.iconExceptions + ": ") + ",\n";
    out += "};\n\nconst std::array<CropRecord, CropsData::NUM_CROPS> CropsData::cropsData = {{\n";
    for (std::size_t row = 0; row < crops.size(); ++row) {
        const CropRow& c = crops[row];
        expectTextsOf(cropTexts, row, c.id, c.constant);
        out += cropRecord(c, cropTexts, row, catalogue::where(in.crops, c.line));
    }
    out += "}};\n\nconst std::u16string_view StringsData::SUPPORT_TEXT = " +
           textLiteral(support, in.support + ": ") + ";\n\n}  // namespace farm\n";
    return out;
}

// Written under a temporary name and renamed, so a failed run leaves no half-written table.
void writeAtomically(const std::filesystem::path& out, const std::string& code) {
    std::filesystem::create_directories(out.parent_path());
    const std::filesystem::path temporary = out.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary);
        file << code;
        if (!file)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, out);
}

}  // namespace
}  // namespace catgen

int main(int argc, char** argv) {
    if (argc != catgen::INPUT_COUNT + 2) {
        std::cerr << "usage: catgen <buildings.tsv> <crops.tsv> <icon_exceptions.tsv> "
                     "<quest_targets.tsv> <texts/buildings.tsv> <texts/crops.tsv> "
                     "<texts/support.txt> <out.cpp>\n";
        return 2;
    }
    try {
        const catgen::Inputs inputs{argv[1], argv[2], argv[3], argv[4], argv[5], argv[6], argv[7]};
        catgen::writeAtomically(argv[8], catgen::generate(inputs));
    } catch (const std::exception& e) {
        std::cerr << "catgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
