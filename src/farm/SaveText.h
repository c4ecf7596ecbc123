#pragma once
// The structure every save text must have before any of it is applied: four sections split by
// "#", a whole format version, and a header of at least 29 fields. What lies inside the
// sections is checked by their own readers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

struct SaveText {
    static constexpr std::size_t SECTIONS = 4;
    static constexpr std::size_t HEADER_FIELDS = 29;
    static constexpr double MAX_WORKERS = 22500;

    std::array<std::u16string, SECTIONS> sections;
    std::int64_t version = 0;
    // 0 when the field is not a finite number.
    double saveTime = 0;
    double lastLogTime = 0;

    // nullopt when the text cannot be a save; `problem` then says why.
    static std::optional<SaveText> parse(std::u16string_view plain, std::string& problem);
    // A worker count no farm can hold (one per cell at most).
    bool workersDamaged() const;
    // The header from the player's name on, with a damaged worker count read as 0.
    std::u16string gameStateFields() const;
    // The ";"-terminated fields of a section (the empty text behind the last ";" left out).
    static std::vector<std::u16string_view> fields(std::u16string_view section);
};

}  // namespace farm
