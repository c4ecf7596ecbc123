#pragma once
// Whole files in and out, for the tools; failures name the file.

#include <filesystem>
#include <string>
#include <string_view>

namespace glyphcode {

// Throws std::runtime_error naming the file when it cannot be read or written.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view content);

}  // namespace glyphcode
