// glyphenc: writes Persian in the game's glyph code, reads it back and encodes assets/texts at
// build time; previews in the game font are glyphdraw's, which it starts for them.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "Files.h"
#include "GameTexts.h"
#include "GlyphCodec.h"
#include "ToolOptions.h"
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

// Drawing needs the font renderer, and with it SDL, which the encoder leaves out: glyphdraw,
// built beside this program, draws with the same arguments.
[[noreturn]] void drawWithGlyphdraw(char** argv) {
    // The link gives this program's real path, so glyphdraw is found whatever the working
    // directory or the way the program was started.
    const auto drawer = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "glyphdraw";
    // On success execv replaces this process and does not return, so the throw is reached only on
    // failure. The arguments go over unchanged, and glyphdraw parses the options again itself.
    execv(drawer.c_str(), argv);
    throw std::runtime_error("cannot start " + drawer.string() + ": " + std::strerror(errno));
}

int run(const glyphcode::ToolOptions& o, char** argv) {
    const auto& w = o.words;
    // Decided before the table is read, as glyphdraw loads its own. The mode must be the first
    // word, though options may stand before it.
    if (!w.empty() && (w[0] == "--render" || w[0] == "--contact-sheet"))
        drawWithGlyphdraw(argv);
    if (w.size() == 4 && w[0] == "--build") {
        const auto table = text::GlyphTable::parse(glyphcode::readFile(w[2]));
        const glyphcode::GlyphCodec codec(table);
        // This mode takes its table from the arguments and ignores --table. The same file is used
        // for encoding and handed to writeGenerated, so the texts and the table written with them
        // agree.
        glyphcode::GameTexts::encodeSources(w[1], codec).writeGenerated(w[3], w[2]);
        return 0;
    }
    const auto table = text::GlyphTable::parse(glyphcode::readFile(o.table));
    const glyphcode::GlyphCodec codec(table);
    if (w.size() == 2 && w[0] == "--decode") {
        std::cout << glyphcode::codePointsToUtf8(codec.decode(glyphcode::utf8ToStored(w[1])))
                  << "\n";
        return 0;
    }
    // The text must be a single argument. A word starting with "--" is refused, so a mistyped
    // option shows the usage instead of being encoded; a lone "-" still passes.
    if (w.size() == 1 && !w[0].starts_with("--")) {
        std::string text = w[0];
        if (text == "-") {
            std::ostringstream in;
            in << std::cin.rdbuf();
            text = in.str();
            // Piped input usually ends in a line break, which would be stored as an extra empty
            // line. Only breaks at the end go; those inside the text are kept.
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
        // Errors from parsing, files and the codec all end here as one message and exit code 1,
        // while wrong usage returns 2.
        return run(glyphcode::ToolOptions::parse(argc, argv), argv);
    } catch (const std::exception& e) {
        std::cerr << "glyphenc: " << e.what() << "\n";
        return 1;
    }
}
