#pragma once
// What the kill trials read of a save file: whether the game's own readers take it whole, and
// the marks of progress that must never go back from one save that landed to a later one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace killtrial {

struct SaveSnapshot {
    // Every save the game writes carries its own moment, so this orders saves.
    double saveTime = 0;
    double xp = 0;
    std::size_t records = 0;
    std::u16string name;
};

struct SaveReading {
    std::optional<SaveSnapshot> save;
    bool missing = false;
    // What is wrong with a file that is there but is no whole save.
    std::string problem;
};

SaveReading readSave(const std::filesystem::path& file);

// Empty when `later` is at least as far on as `earlier`; else what went back.
std::string wentBack(const SaveSnapshot& earlier, const SaveSnapshot& later);

std::string describe(const SaveSnapshot& save);

}  // namespace killtrial
