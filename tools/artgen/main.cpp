// artgen: draws the game's pictures and atlases at build time.
//   artgen --group NAME --out DIR [--catalogue DIR] [--threads N]
//   artgen --sheet --group NAME --in DIR --out DIR [--catalogue DIR]
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "core/ContactSheet.h"
#include "core/Registry.h"

namespace {

// Lists the groups that the static registrars have entered before main starts. The exit code 2
// marks a bad command line, while a failed run gives 1.
int usage() {
    std::cerr << "usage: artgen --group NAME --out DIR [--catalogue DIR] [--threads N]\n"
                 "       artgen --sheet --group NAME --in DIR --out DIR [--catalogue DIR]\n"
                 "groups:";
    for (const std::string& g : artgen::registeredGroups()) {
        std::cerr << " " << g;
    }
    std::cerr << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string group, out, in, catalogue = ARTGEN_CATALOGUE_DIR;
    bool sheet = false;
    // hardware_concurrency() may return 0 when the count is unknown.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A flag that needs a value but comes last matches no branch below and ends in usage().
        // Each branch that takes a value steps i past it, so the value is not read as a flag.
        bool hasValue = i + 1 < argc;
        if (arg == "--sheet") {
            sheet = true;
        } else if (arg == "--group" && hasValue) {
            group = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--in" && hasValue) {
            in = argv[++i];
        } else if (arg == "--catalogue" && hasValue) {
            catalogue = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            threads = static_cast<unsigned>(std::stoul(argv[++i]));
        } else {
            return usage();
        }
    }
    // Only the sheet mode reads finished pictures, so only it needs --in.
    if (group.empty() || out.empty() || (sheet && in.empty())) {
        return usage();
    }
    try {
        // The order must match the fields of Context: buildings, crops, icon exceptions. Both
        // modes load all three tables first.
        artgen::Context context{artgen::readBuildings(catalogue + "/buildings.tsv"),
                                artgen::readCrops(catalogue + "/crops.tsv"),
                                artgen::readIconExceptions(catalogue + "/icon_exceptions.tsv")};
        if (sheet) {
            artgen::writeContactSheets(group, in, out, context);
        } else {
            // The thread count matters only here; the sheet mode ignores it.
            artgen::runGroup(group, out, context, threads);
        }
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
