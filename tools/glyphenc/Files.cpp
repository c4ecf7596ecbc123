/*
 * Reads and writes whole files in binary mode, so line ends pass through untranslated. Writing
 * replaces what the file held, and a failed stream becomes an exception with the path.
 */
#include "Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace glyphcode {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace glyphcode
