/*
 * Maps colour words to swatches by a linear, case-sensitive search, and uses that same search to
 * decide whether a key ends in a variant.
 */
#include "core/Palette.h"

#include <array>
#include <utility>

namespace artgen {

namespace {
const std::array<std::pair<const char*, const Colour*>, 10> VARIANTS = {{
    {"red", &pal::RED},
    {"blue", &pal::BLUE},
    {"brown", &pal::BROWN},
    {"silver", &pal::SILVER},
    {"gold", &pal::GOLD},
    {"yellow", &pal::YELLOW},
    {"pink", &pal::PINK},
    {"orange", &pal::ORANGE},
    {"purple", &pal::PURPLE},
    {"green", &pal::GREEN},
}};
}  // namespace

std::optional<Colour> variantColour(const std::string& suffix) {
    for (const auto& [name, colour] : VARIANTS) {
        if (suffix == name) {
            return *colour;
        }
    }
    return std::nullopt;
}

VariantKey splitVariant(const std::string& key) {
    size_t underscore = key.rfind('_');
    // The last word counts only if it names a colour: "wooden_bench_1" ends in "1", so the whole
    // key stays the stem.
    if (underscore != std::string::npos && variantColour(key.substr(underscore + 1))) {
        return {key.substr(0, underscore), key.substr(underscore + 1)};
    }
    return {key, ""};
}

}  // namespace artgen
