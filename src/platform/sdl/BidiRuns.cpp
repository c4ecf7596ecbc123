/*
 * Uses FriBidi to give each character an embedding level, joins neighbours of equal level into
 * runs, and puts the runs in screen order. Only whole runs change place; the characters inside
 * each keep their logical order.
 */
#include "platform/sdl/BidiRuns.h"

#include <fribidi.h>

#include <algorithm>

namespace platform::sdl {

namespace {

// A half-open range of the line whose characters share one level; an odd level means right to
// left.
struct LevelRun {
    std::size_t begin, end;
    FriBidiLevel level;
};

}  // namespace

std::vector<DirectionRun> visualRuns(std::u32string_view line) {
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    // The code below relies on at least one run, since it dereferences the lowest and highest.
    if (length == 0)
        return {};
    const auto* chars = reinterpret_cast<const FriBidiChar*>(line.data());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(chars, length, types.data());
    fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
    // Neutral on input; the call below replaces it with the direction it finds for the paragraph.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Zero means failure; the line is then returned whole, as one left-to-right run.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base,
                                            levels.data()) == 0) {
        return {{std::u32string(line), false}};
    }
    // Trailing white space takes the paragraph's level (the part of rule L1 left to lines).
    const FriBidiLevel baseLevel = FRIBIDI_DIR_TO_LEVEL(base);
    // Walks back from the end and stops at the first character of another type.
    for (std::size_t i = line.size(); i-- > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]);) {
        levels[i] = baseLevel;
    }

    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) {
            runs.push_back({i, i + 1, levels[i]});
        } else {
            runs.back().end = i + 1;
        }
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse every stretch of
    // runs at that level or above.
    const auto [lowestRun, highestRun] = std::minmax_element(
        runs.begin(), runs.end(), [](auto& a, auto& b) { return a.level < b.level; });
    const FriBidiLevel highest = highestRun->level;
    // Setting the lowest bit gives the first odd level: 0 becomes 1, 1 stays 1, 2 becomes 3. A
    // line all at level 0 is therefore never reversed.
    const auto lowestOdd = static_cast<FriBidiLevel>(lowestRun->level | 1);
    for (FriBidiLevel level = highest; level >= lowestOdd; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            auto end =
                std::find_if(it, runs.end(), [&](const LevelRun& r) { return r.level < level; });
            // With runs A0 B1 C2 D1, level 2 turns C alone, then level 1 turns B C D, giving A D C
            // B.
            std::reverse(it, end);
            it = end;
        }
    }

    std::vector<DirectionRun> out;
    for (const auto& r : runs) {
        out.push_back({std::u32string(line.substr(r.begin, r.end - r.begin)), r.level % 2 == 1});
    }
    return out;
}

}  // namespace platform::sdl
