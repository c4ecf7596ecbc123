#pragma once
// The command line both glyph-code programs read: options anywhere, the rest the mode word
// and its arguments.

#include <string>
#include <vector>

namespace glyphcode {

struct ToolOptions {
    std::string table;    // the glyph table (assets/fonts/glyphcode.tsv)
    std::string fontDir;  // Vazirmatn-Regular.ttf and -Bold.ttf
    std::string genDir;   // the build's generated assets
    int size = 25;
    bool bold = false;
    std::vector<std::string> words;

    // Throws std::invalid_argument naming an option that lacks its value or a bad size.
    static ToolOptions parse(int argc, char** argv);
};

}  // namespace glyphcode
