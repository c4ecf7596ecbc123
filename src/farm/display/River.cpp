/*
 * Assembles the river from a fixed table of named pieces, each looked up in the river's sheet,
 * placed and added in table order. The finished sprite is flattened once and takes no touches.
 */
#include "farm/display/River.h"

#include <array>
#include <string_view>

#include "Assets.h"
#include "scene/Image.h"

namespace farm {

namespace {

// One entry of the table: the texture's name in the river sheet and the piece's position in the
// river's own coordinates. The name must match the sheet, and an entry's place in the table sets
// what it covers, so "6" is drawn over "1".
struct Piece {
    std::string_view name;
    float x, y;
};
// In drawing order: later pieces lie over earlier ones.
constexpr std::array<Piece, 16> PIECES = {{{"1", 1064, 2044},
                                           {"6", 520, 1587},
                                           {"2", 808, 2044},
                                           {"3", 738, 1788},
                                           {"4", 994, 1788},
                                           {"5", 776, 1587},
                                           {"7", 630, 1331},
                                           {"8", 397, 1331},
                                           {"9", 525, 1075},
                                           {"10", 269, 1075},
                                           {"11", 424, 877},
                                           {"12", 195, 819},
                                           {"13", 191, 563},
                                           {"14", 138, 307},
                                           {"15", 58, 51},
                                           {"16", 8, 0}}};

}  // namespace

std::shared_ptr<River> River::create() {
    auto river = std::make_shared<River>();
    const scene::TextureAtlas& sheet = Assets::riverSheet();
    for (const Piece& piece : PIECES) {
        auto image = scene::Image::create(sheet.getTexture(piece.name));
        image->setPosition(piece.x, piece.y);
        image->setTouchable(false);
        river->addChild(image);
    }
    river->setTouchable(false);
    // Flattening comes after the last addChild so that the cached picture holds every piece.
    river->flatten();
    return river;
}

}  // namespace farm
