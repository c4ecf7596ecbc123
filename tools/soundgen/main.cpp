// soundgen: synthesises the game's music and effects.
//   soundgen --out DIR   Ogg Vorbis files and DIR/manifest.tsv for embedding
//   soundgen --wav DIR   the same sounds as WAV files, for listening
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Encoding.h"
#include "SoundCatalogue.h"

namespace {

namespace fs = std::filesystem;
using soundgen::SoundRecipe;

// An empty path means that kind of output was not asked for.
struct Options {
    fs::path out;
    fs::path wav;
};

// Reads flags in pairs with their directories; a repeated flag keeps its last value. Paths become
// absolute here, so the manifest's entries do not depend on the directory a later reader runs in.
Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc || (flag != "--out" && flag != "--wav")) {
            throw std::runtime_error("usage: soundgen [--out DIR] [--wav DIR]");
        }
        (flag == "--out" ? options.out : options.wav) = fs::absolute(argv[++i]);
    }
    if (options.out.empty() && options.wav.empty()) {
        throw std::runtime_error("usage: soundgen [--out DIR] [--wav DIR]");
    }
    return options;
}

// Renders once and encodes the same sound for each requested output. It runs on several threads at
// once, so it keeps its working data local, and a recipe's render must not rely on unguarded
// shared state.
void make(const SoundRecipe& recipe, const Options& options) {
    const soundgen::Stereo sound = recipe.render();
    if (!options.out.empty()) {
        // Below this quality the codec's own error shows as a faint tick at the loop seam.
        constexpr float QUALITY = 0.5f;
        soundgen::writeFile(options.out / (std::string(recipe.asset) + ".ogg"),
                            soundgen::encodeVorbis(sound, recipe.channels, QUALITY));
    }
    if (!options.wav.empty()) {
        soundgen::writeFile(options.wav / (std::string(recipe.asset) + ".wav"),
                            soundgen::encodeWav(sound));
    }
}

// The two pieces take nearly all the time, so each gets a thread of its own while the
// effects are made beside them.
void makeAll(const Options& options) {
    // These point into the catalogue, so its entries must outlive the last join below.
    std::vector<const SoundRecipe*> music;
    std::vector<const SoundRecipe*> effects;
    for (const SoundRecipe& recipe : soundgen::soundCatalogue()) {
        (recipe.music ? music : effects).push_back(&recipe);
    }
    // Sized before any thread starts and never resized, so each thread can write its own slot
    // without a lock.
    std::vector<std::exception_ptr> failures(music.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < music.size(); ++i) {
        // The index is copied because the loop goes on changing it; the rest can be borrowed, as
        // the threads are joined before this function returns.
        threads.emplace_back([&, i] {
            try {
                make(*music[i], options);
            } catch (...) {
                // An exception that left the thread's function would end the whole program, so it
                // is kept for the main thread to rethrow.
                failures[i] = std::current_exception();
            }
        });
    }
    std::exception_ptr effectFailure;
    try {
        for (const SoundRecipe* recipe : effects) {
            make(*recipe, options);
        }
    } catch (...) {
        // Held back until the joins are done: unwinding past a thread that is still joinable would
        // also end the program.
        effectFailure = std::current_exception();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // One failure is reported, the music's in catalogue order before the effects'.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    if (effectFailure) {
        std::rethrow_exception(effectFailure);
    }
}

// Each line pairs an embedded name with its file on disk, split by a tab: an asset called x gives
// sounds/x.ogg, then the absolute path of x.ogg.
void writeManifest(const fs::path& out) {
    std::ofstream manifest(out / "manifest.tsv", std::ios::trunc);
    for (const SoundRecipe& recipe : soundgen::soundCatalogue()) {
        const std::string file = std::string(recipe.asset) + ".ogg";
        manifest << "sounds/" << file << '\t' << (out / file).string() << '\n';
    }
    // A failed open leaves the stream in a failed state through the loop, so this check catches it
    // too.
    if (!manifest) {
        throw std::runtime_error("cannot write " + (out / "manifest.tsv").string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        for (const fs::path& dir : {options.out, options.wav}) {
            if (!dir.empty()) {
                fs::create_directories(dir);
            }
        }
        // The directories must exist by now, and the manifest comes last, so a failed sound leaves
        // no new manifest naming it.
        makeAll(options);
        if (!options.out.empty()) {
            writeManifest(options.out);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
}
