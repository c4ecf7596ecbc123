// glyphenc: writes Persian in the game's glyph code, reads it back, previews it in the game
// font, and encodes assets/texts at build time.

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "FontSet.h"
#include "GameTexts.h"
#include "GlyphCodec.h"
#include "Utf.h"

namespace {

constexpr const char* USAGE = R"(usage:
  glyphenc [options] TEXT            print TEXT (Unicode Persian, logical order) in glyph code
  glyphenc [options] -               the same for standard input
  glyphenc [options] --decode STORED print a stored text as Unicode Persian
  glyphenc [options] --render TEXT OUT.png [--size N] [--bold]
                                     draw TEXT in the game font
  glyphenc [options] --contact-sheet OUT.png [--gen-dir DIR]
                                     draw every generated text in its label's font and box
  glyphenc --build TEXTS_DIR TABLE OUT_DIR
                                     encode the game's texts into the asset group folder
options: --table FILE (the glyph table), --font-dir DIR (Vazirmatn-Regular.ttf, -Bold.ttf)
)";

// Opens in binary mode so that font bytes arrive unchanged on every platform. A path that cannot
// be opened throws, and main turns that into exit code 1.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::string& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

struct Options {
    // The three paths start from macros fixed at compile time, so the tool runs without options; a
    // command-line option replaces them for one run.
    std::string table = GLYPHENC_TABLE;
    std::string fontDir = GLYPHENC_FONT_DIR;
    std::string genDir = GLYPHENC_GEN_DIR;
    int size = 25;
    bool bold = false;
    std::vector<std::string> words;  // the mode and its arguments
};

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again: in
        // "--size 30 TEXT", i ends on "30" and the next round sees TEXT.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--table") {
            o.table = value();
        } else if (arg == "--font-dir") {
            o.fontDir = value();
        } else if (arg == "--gen-dir") {
            o.genDir = value();
        } else if (arg == "--size") {
            o.size = std::stoi(value());
        } else if (arg == "--bold") {
            o.bold = true;
        } else {
            // Mode names land here along with their arguments, and so does a mistyped option.
            // "--blod TEXT" gives two words that match no mode, so run prints the usage instead of
            // ignoring the mistake.
            o.words.push_back(arg);
        }
    }
    return o;
}

text::Resources fontFiles(const std::string& dir) {
    text::Resources files;
    for (const std::string name : {"Vazirmatn-Regular.ttf", "Vazirmatn-Bold.ttf"}) {
        files.add("fonts/" + name, readBytes(dir + "/" + name));
    }
    return files;
}

struct Fonts {
    // Must stay declared before set: members are built in declaration order, and set is built from
    // these files.
    text::Resources files;
    glyphcode::FontSet set;

    Fonts(const std::string& dir, const text::GlyphTable& table)
        : files(fontFiles(dir)), set(files, table) {}
};

// The returned function keeps a reference to fonts, so the Fonts object must outlive it. In run
// both live in the same block.
glyphcode::FontFor fontsOf(Fonts& fonts) {
    return [&fonts](int size, bool bold) -> const glyphcode::GameFont& {
        return fonts.set.get(size, bold);
    };
}

int run(const Options& o) {
    const auto& w = o.words;
    // Handled before the shared table is loaded, because a build names its own table in its
    // arguments and must not depend on the default one being readable.
    if (w.size() == 4 && w[0] == "--build") {
        const auto table = text::GlyphTable::parse(readText(w[2]));
        const glyphcode::GlyphCodec codec(table);
        glyphcode::GameTexts::encodeSources(w[1], codec).writeGenerated(w[3], w[2]);
        return 0;
    }
    const auto table = text::GlyphTable::parse(readText(o.table));
    const glyphcode::GlyphCodec codec(table);
    if (w.size() == 2 && w[0] == "--decode") {
        // The argument arrives as UTF-8 holding stored code units, so it is unpacked to those
        // units first, then decoded to Persian code points and packed as UTF-8 again.
        std::cout << glyphcode::codePointsToUtf8(codec.decode(glyphcode::utf8ToStored(w[1])))
                  << "\n";
        return 0;
    }
    if (w.size() == 3 && w[0] == "--render") {
        Fonts fonts(o.fontDir, table);
        const auto stored = codec.encode(glyphcode::utf8ToCodePoints(w[1]));
        // The box is measured from the encoded text in the same font, so the picture is exactly as
        // large as the text needs.
        const auto size = fonts.set.get(o.size, o.bold).measure(stored);
        const glyphcode::PlacedText text{"", stored, {o.size, o.bold, size.width, size.height}};
        // The sheet writer wants a stream for its legend; with a single text the legend goes into
        // this one and is dropped, while the contact sheet mode prints it.
        std::ostringstream legend;
        glyphcode::writeContactSheet({text}, fontsOf(fonts), w[2], legend);
        return 0;
    }
    if (w.size() == 2 && w[0] == "--contact-sheet") {
        Fonts fonts(o.fontDir, table);
        const auto resources = text::Resources::fromGeneratedDir(o.genDir);
        const auto texts = glyphcode::GameTexts::fromResources(resources).placed();
        glyphcode::writeContactSheet(texts, fontsOf(fonts), w[1], std::cout);
        return 0;
    }
    // A lone mode name such as "--decode" falls through to the usage instead of being encoded as
    // text. The single "-" passes, as it has only one dash.
    if (w.size() == 1 && !w[0].starts_with("--")) {
        std::string text = w[0];
        if (text == "-") {
            std::ostringstream in;
            in << std::cin.rdbuf();
            text = in.str();
            // Piped text mostly ends in a line break that is not part of the message. Only breaks
            // at the end go, so "a\nb\r\n" becomes "a\nb".
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
        }
        std::cout << glyphcode::storedToUtf8(codec.encode(glyphcode::utf8ToCodePoints(text)))
                  << "\n";
        return 0;
    }
    std::cerr << USAGE;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Parsing stands inside the try as well, so a missing value or a --size that is no number
        // ends in a message and exit code 1; wrong usage gives 2.
        return run(parseOptions(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "glyphenc: " << e.what() << "\n";
        return 1;
    }
}
