// Reads the scene descriptions a scripted run wrote (`at F scene FILE.tsv`) and reports what
// a player would see go wrong on that screen: interface elements that cover each other where
// the layouts do not mean them to, and text drawn smaller than MIN_FIT to fit its box. The
// overlaps the layout numbers force are printed as known and do not count.
//   shape_check --window WxH [--report] FILE.tsv...   (the window the run used)
// Exit code 1 when it finds anything (0 with --report), 2 for bad arguments or files.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "LayoutRules.h"
#include "SceneTable.h"

namespace {

// The root's visible height on a WxH window: 960 units span the width.
bool parseWindow(std::string_view text, float& maxY) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    int w = 0, h = 0;
    const auto whole = [](std::string_view t, int& v) {
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
        return error == std::errc() && end == t.data() + t.size() && v > 0;
    };
    if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h))
        return false;
    maxY = 960.0f * static_cast<float>(h) / static_cast<float>(w);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    float maxY = 0;
    bool report = false;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--report") {
            report = true;
        } else if (arg == "--window" && i + 1 < argc) {
            if (!parseWindow(argv[++i], maxY)) {
                std::cerr << "shape_check: --window takes WxH, not " << argv[i] << "\n";
                return 2;
            }
        } else {
            files.emplace_back(arg);
        }
    }
    if (maxY <= 0 || files.empty()) {
        std::cerr << "usage: shape_check --window WxH [--report] FILE.tsv...\n";
        return 2;
    }
    int findings = 0;
    for (const std::filesystem::path& file : files) {
        std::vector<shapes::SceneRow> rows;
        try {
            rows = shapes::readSceneTable(file);
        } catch (const std::exception& e) {
            std::cerr << "shape_check: " << e.what() << "\n";
            return 2;
        }
        const std::string stage = file.stem().string();
        const shapes::Box screen{0, 0, 960, maxY};
        for (const std::string& finding : shapes::checkLayout(rows, screen)) {
            std::cout << stage << ": " << finding << "\n";
            ++findings;
        }
        for (const std::string& known : shapes::knownOverlaps(rows, screen))
            std::cout << stage << ": known: " << known << "\n";
    }
    std::cout << findings << " finding(s) in " << files.size() << " screen(s) at 960x" << maxY
              << "\n";
    return findings > 0 && !report ? 1 : 0;
}
