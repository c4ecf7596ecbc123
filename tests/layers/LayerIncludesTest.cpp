// Each layer calls only the layers beneath it. This reads every source file's includes and
// names the file, the line and the include that crosses a layer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder's rule covers the folders inside it too. A prefix that starts with '<' is held against
// the include with its bracket, another prefix against a quoted include without its opening quote.
struct Rule {
    std::string folder;                  // below the source root
    std::vector<std::string> forbidden;  // include prefixes, "<SDL" for SDL's own headers
    std::string why;
};

// Rules add up where folders nest: a file in src/farm/gameplay is read once under src/farm and
// again under its own entry, which adds Assets.h to what is forbidden. A new exception for a
// subfolder therefore cannot loosen its parent's rule.
const std::vector<Rule> RULES = {
    {"src/text",
     {"<SDL", "platform/", "scene/", "farm/", "app/", "Assets.h"},
     "the text library is linked by tools and the server, which never link SDL or the game"},
    {"src/platform",
     {"scene/", "farm/", "app/", "Assets.h"},
     "the platform knows nothing of the scene graph or the game"},
    {"src/scene",
     {"<SDL", "platform/sdl/", "platform/headless/", "farm/", "app/", "Assets.h"},
     "the scene graph reaches devices only through platform interfaces"},
    {"src/farm",
     {"<SDL", "platform/sdl/", "platform/headless/", "app/"},
     "the game reaches devices only through platform interfaces"},
    {"src/farm/gameplay",
     {"Assets.h"},
     "the catalogues are told picture sizes, never ask the registry"},
    {"src/Assets",
     {"<SDL", "platform/sdl/", "platform/headless/", "app/"},
     "the registry is part of the game"},
    {"server",
     {"<SDL", "platform/", "scene/", "farm/", "app/", "Assets.h"},
     "the server shares only the text library with the game"},
};

bool isSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".h" || ext == ".cpp";
}

// A folder or stem that does not exist gives an empty list and no error, so a renamed folder drops
// out of the check quietly unless the total in the test falls too low.
std::vector<fs::path> filesUnder(const fs::path& root, const std::string& folder) {
    std::vector<fs::path> files;
    const fs::path base = root / folder;
    if (fs::is_directory(base)) {
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(entry.path());
    } else {
        // A file stem such as src/Assets: its header and source.
        for (const char* ext : {".h", ".cpp"})
            if (fs::path p = base.string() + ext; fs::exists(p))
                files.push_back(p);
    }
    return files;
}

TEST(LayerIncludes, NoFileIncludesALayerAboveItsOwn) {
    const fs::path root = FARM_SOURCE_DIR;
    // Group 1 keeps the opening quote or bracket, which the prefix test needs to tell the two
    // kinds of include apart. The anchor at the line start leaves out an include behind a comment
    // sign.
    const std::regex include(R"(^\s*#\s*include\s*([<"][^>"]+[>"]))");
    std::vector<std::string> crossings;
    std::size_t checked = 0;
    for (const Rule& rule : RULES) {
        for (const fs::path& file : filesUnder(root, rule.folder)) {
            ++checked;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string target = m[1].str();
                for (const std::string& bad : rule.forbidden) {
                    // For "farm/SaveText.h" in quotes, `name` drops the opening quote, and the
                    // prefix farm/ is then found at position 0. For <SDL_ttf.h> the prefix <SDL
                    // matches the target as it stands. rfind with position 0 tests the start and
                    // nothing further along.
                    const bool system = bad.front() == '<';
                    const std::string name = target.substr(1);
                    const bool hit = system ? target.rfind(bad, 0) == 0
                                            : target.front() == '"' && name.rfind(bad, 0) == 0;
                    if (hit) {
                        crossings.push_back(fs::relative(file, root).string() + ":" +
                                            std::to_string(number) + " includes " + target + " (" +
                                            rule.why + ")");
                    }
                }
            }
        }
    }
    // Without this a wrong root would find no files, hence no crossings, and the test would pass.
    // Files read under two rules count twice.
    EXPECT_GT(checked, 50u) << "the source tree was not found under " << root;
    // Crossings are gathered and shown together, so one run lists them across the whole tree.
    std::string report;
    for (const auto& c : crossings)
        report += c + "\n";
    EXPECT_TRUE(crossings.empty()) << report;
}

}  // namespace
