#pragma once
// Every Persian text the game ships that is not fixed in code: building and crop names,
// descriptions, the support heading, the gift's congratulation, the story and the guide.
// Sources in assets/texts are Unicode Persian; the generated group "texts" holds them encoded.

#include <filesystem>
#include <string>
#include <vector>

#include "GlyphCodec.h"
#include "TextBoxes.h"
#include "text/Resources.h"

namespace glyphcode {

inline constexpr int BUILDING_COUNT = 156;  // ids 1 to 156
inline constexpr int CROP_COUNT = 15;       // ids 0 to 14
inline constexpr int GUIDE_SECTION_COUNT = 7;
inline constexpr int STORY_LINE_COUNT = 5;

struct BuildingText {
    int id = 0;
    std::string key;
    std::u16string name;
    std::u16string description;
};

struct CropText {
    int id = 0;
    std::string key;
    std::u16string name;
};

// One text with the label it must fit, for the fit test and the contact sheet.
struct PlacedText {
    std::string label;
    std::u16string stored;
    TextBox box;
};

struct GameTexts {
    std::vector<BuildingText> buildings;
    std::vector<CropText> crops;
    std::u16string support;
    std::u16string gift;
    // Messages of the yes/no box: a damaged save, saves that keep failing.
    std::u16string saveDamaged;
    std::u16string saveFailing;
    // Told after a reset while the farm runs: the running farm saves no more.
    std::u16string resetRestart;
    // Told after a restore while the farm runs: the restored farm shows at the next start.
    std::u16string restoreRestart;
    std::u16string story;
    std::vector<std::u16string> guide;

    // Throws naming the file and line of a text that cannot be encoded or a row out of place.
    static GameTexts encodeSources(const std::filesystem::path& textsDir, const GlyphCodec& codec);
    static GameTexts fromResources(const text::Resources& resources);

    // Writes the "texts" group: the encoded files, the glyph table as "fonts/glyphcode.tsv"
    // and the manifest.
    void writeGenerated(const std::filesystem::path& outDir,
                        const std::filesystem::path& tableFile) const;

    std::vector<PlacedText> placed() const;
};

}  // namespace glyphcode
