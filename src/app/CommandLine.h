#pragma once
// The program's options: one table gives both the parser and the --help text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

class CommandLine {
  public:
    struct Options {
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool headless = false;
        std::optional<int> frames;
        std::filesystem::path screenshot;
        std::optional<std::filesystem::path> dataDir;
        std::optional<double> clockStartMs;
        std::optional<std::uint64_t> seed;
        std::optional<std::filesystem::path> script;
        // The web server's base address, ending in "/".
        std::optional<std::string> server;
        bool listAssets = false;
        bool help = false;
    };

    // Throws std::invalid_argument naming the option and what is wrong with it.
    static Options parse(std::span<const std::string_view> args);
    static std::string help();
};

}  // namespace app
