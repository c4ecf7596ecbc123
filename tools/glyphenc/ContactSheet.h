#pragma once
// One picture of many texts for review: each drawn in its font and size inside an outline of
// its label, the outline red where the text does not fit.

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "GameFont.h"
#include "GameTexts.h"

namespace glyphcode {

// The font for a size and weight; the sheet asks once per text.
using FontFor = std::function<const GameFont&(int size, bool bold)>;

bool fits(const GameFont& font, const PlacedText& text);

// Writes the sheet, in pages "NAME-1.png", "NAME-2.png" ... when it is long, lists each text's
// page and place to `legend` and returns the files written.
std::vector<std::filesystem::path> writeContactSheet(const std::vector<PlacedText>& texts,
                                                     const FontFor& fontFor,
                                                     const std::filesystem::path& png,
                                                     std::ostream& legend);

}  // namespace glyphcode
