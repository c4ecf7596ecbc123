// glyphdraw: draws Persian in the game font exactly as the game's labels do, one text or every
// generated text on a review sheet. glyphenc hands its --render and --contact-sheet here.

#include <iostream>
#include <sstream>
#include <string>

#include "ContactSheet.h"
#include "Files.h"
#include "FontSet.h"
#include "GameTexts.h"
#include "GlyphCodec.h"
#include "ToolOptions.h"
#include "Utf.h"

namespace {

constexpr const char* USAGE = R"(usage:
  glyphdraw [options] --render TEXT OUT.png [--size N] [--bold]
                                     draw TEXT (Unicode Persian, logical order) in the game font
  glyphdraw [options] --contact-sheet OUT.png [--gen-dir DIR]
                                     draw every generated text in its label's font and box
options: --table FILE (the glyph table), --font-dir DIR (Vazirmatn-Regular.ttf, -Bold.ttf)
)";

text::Resources fontFiles(const std::string& dir) {
    text::Resources files;
    for (const std::string name : {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"}) {
        const std::string bytes = glyphcode::readFile(dir + "/" + name);
        files.add("fonts/" + name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    return files;
}

struct Fonts {
    // Declared before set because members are initialised in this order and set is built from
    // files.
    text::Resources files;
    glyphcode::FontSet set;

    Fonts(const std::string& dir, const text::GlyphTable& table)
        : files(fontFiles(dir)), set(files, table) {}

    // The returned function holds a pointer to this object, so the object must stay alive and in
    // place for as long as the function is used.
    glyphcode::FontFor fontFor() {
        return [this](int size, bool bold) -> const glyphcode::GameFont& {
            return set.get(size, bold);
        };
    }
};

int run(const glyphcode::ToolOptions& o) {
    const auto& w = o.words;
    // The table is read before the mode is looked at, so an unreadable one is reported even when
    // the arguments are wrong too.
    const auto table = text::GlyphTable::parse(glyphcode::readFile(o.table));
    // ToolOptions has already taken out --size and --bold with their values, so exactly the mode,
    // the text and the output path remain.
    if (w.size() == 3 && w[0] == "--render") {
        const glyphcode::GlyphCodec codec(table);
        Fonts fonts(o.fontDir, table);
        const auto stored = codec.encode(glyphcode::utf8ToCodePoints(w[1]));
        // The text's own measured size becomes its box, so a single text is drawn with the room it
        // takes instead of a label's limits.
        const auto size = fonts.set.get(o.size, o.bold).measure(stored);
        const glyphcode::PlacedText text{"", stored, {o.size, o.bold, size.width, size.height}};
        // The legend is collected and dropped here; the contact sheet below prints it to standard
        // output.
        std::ostringstream legend;
        glyphcode::writeContactSheet({text}, fonts.fontFor(), w[2], legend);
        return 0;
    }
    if (w.size() == 2 && w[0] == "--contact-sheet") {
        Fonts fonts(o.fontDir, table);
        const auto resources = text::Resources::fromGeneratedDir(o.genDir);
        const auto texts = glyphcode::GameTexts::fromResources(resources).placed();
        glyphcode::writeContactSheet(texts, fonts.fontFor(), w[1], std::cout);
        return 0;
    }
    std::cerr << USAGE;
    // Wrong usage returns 2, so a caller can tell it from the 1 that main returns for an
    // exception.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Parsing is inside the try block, so a bad option ends in a short message as well.
        return run(glyphcode::ToolOptions::parse(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "glyphdraw: " << e.what() << "\n";
        return 1;
    }
}
