/*
 * Reads the arguments from left to right over built-in defaults. Whatever is not an option known
 * here, a mode such as "--render" included, goes to words in its given order for the programs to
 * judge.
 */
#include "ToolOptions.h"

#include <charconv>
#include <stdexcept>

namespace glyphcode {

ToolOptions ToolOptions::parse(int argc, char** argv) {
    ToolOptions o{GLYPHENC_TABLE, GLYPHENC_FONT_DIR, GLYPHENC_GEN_DIR};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            // Moves the loop's index too, so the value is not read again as an argument.
            return argv[++i];
        };
        if (arg == "--table") {
            o.table = value();
        } else if (arg == "--font-dir") {
            o.fontDir = value();
        } else if (arg == "--gen-dir") {
            o.genDir = value();
        } else if (arg == "--size") {
            const std::string size = value();
            const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), o.size);
            // Checking the end refuses "25px", where from_chars would stop happily after 25.
            if (ec != std::errc() || end != size.data() + size.size() || o.size < 1 ||
                o.size > 500) {
                throw std::invalid_argument("--size needs a whole number of pixels from 1 to 500");
            }
        } else if (arg == "--bold") {
            o.bold = true;
        } else {
            o.words.push_back(arg);
        }
    }
    return o;
}

}  // namespace glyphcode
