// questenc: writes the quest file into the glyph code as the asset group "quests", embedded
// as QuestManger_QuestDataFile.

#include <filesystem>
#include <iostream>

#include "Files.h"
#include "GlyphCodec.h"
#include "QuestEncoding.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: questenc QUESTS.xml TABLE OUT_DIR\n";
        return 2;
    }
    try {
        const auto table = text::GlyphTable::parse(glyphcode::readFile(argv[2]));
        const glyphcode::GlyphCodec codec(table);
        // The manifest stores this path, so it is made absolute to hold from any working
        // directory: OUT_DIR "out" run in /work gives /work/out/quests.xml.
        const std::filesystem::path out = std::filesystem::absolute(argv[3]);
        const auto file = out / "quests.xml";
        glyphcode::writeFile(file,
                             questcheck::encodeQuestFile(glyphcode::readFile(argv[1]), codec));
        // Written last, so an encoding error, which throws before either write, leaves both files
        // as they were. The row is the asset name, a tab and the path.
        glyphcode::writeFile(out / "manifest.tsv",
                             "QuestManger_QuestDataFile\t" + file.string() + "\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "questenc: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
}
