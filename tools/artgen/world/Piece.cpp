/*
 * Works out a catalogue record's picture size, its texture name and its drawing. The key is split
 * into a stem, which finds the picture height, and a variant word, which finds the accent colour,
 * so the colour variants of a type share one height. drawWorldPiece computes the size again for
 * itself, so the canvas it is given must have been made with pictureSize of the same record. It
 * then hands drawFamily a single Piece holding the canvas, footprint, names and line width.
 */
#include "world/Piece.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "core/Palette.h"
#include "world/Families.h"

namespace artgen {

Colour Piece::accent(const Colour& fallback) const {
    if (auto c = variantColour(variant)) {
        return *c;
    }
    return fallback;
}

// Walks back over the trailing digits and parses them: for "bush_4" i stops at 5 and "4" is read,
// while "well" leaves i at the end and gives 1.
int Piece::number() const {
    size_t i = stem.size();
    // The cast is needed because isdigit is undefined for negative char values.
    while (i > 0 && std::isdigit(static_cast<unsigned char>(stem[i - 1]))) {
        --i;
    }
    return i < stem.size() ? std::stoi(stem.substr(i)) : 1;
}

namespace {

// Picture heights by stem: the footprint's diamond plus how far the object rises.
const std::map<std::string, int>& heights() {
    // Built on the first call and then kept. Stems are matched whole, so each numbered one needs
    // its own row.
    static const std::map<std::string, int> table = {
        {"garden", 200},
        {"worker_house", 310},
        {"worker_rainbow_house", 310},
        {"wc", 160},
        {"main_house", 576},
        {"shed", 300},
        {"fence_down", 100},
        {"fence_iso", 84},
        {"fence_up", 100},
        {"fence_side", 100},
        {"fence_door_close", 92},
        {"fence_door_close1", 76},
        {"fence_door_close2", 76},
        {"power_facility", 282},
        {"greenhouse", 310},
        {"product_store", 298},
        {"storage", 376},
        {"shop", 314},
        {"bridge", 256},
        {"seed_storage", 528},
        {"office", 744},
        {"greenhouse_advance", 404},
        {"worker_dorm", 380},
        {"small_stone_1", 48},
        {"small_stone_2", 48},
        {"small_stone_3", 48},
        {"small_stone_4", 48},
        {"small_stone_5", 64},
        {"mushroom_1", 56},
        {"game_box", 160},
        {"wooden_bench_1", 144},
        {"wooden_bench_2", 144},
        {"scarecrow_1", 128},
        {"scarecrow_2", 128},
        {"well", 160},
        {"bush_1", 152},
        {"bush_2", 152},
        {"bush_3", 152},
        {"bush_4", 112},
        {"bush_5", 152},
        {"bush_6", 192},
        {"pickaxe", 88},
        {"shovel", 88},
        {"box", 112},
        {"big_stone_1", 104},
        {"big_stone_2", 136},
        {"big_stone_3", 104},
        {"big_stone_4", 200},
        {"bucket", 60},
        {"mushroom_2", 64},
        {"barrel", 128},
        {"poison", 64},
        {"stone_pavement_1", 72},
        {"stone_pavement_2", 72},
        {"stone_pavement_3", 72},
        {"tree_1", 240},
        {"tree_2", 240},
        {"dog_house", 136},
        {"chair", 120},
        {"mushroom_3", 72},
        {"lamp_post", 160},
        {"fountain_2", 136},
        {"dog_food", 48},
        {"trash_can_1", 128},
        {"trash_can_2", 128},
        {"clover", 48},
        {"wild_flower", 64},
        {"hen", 112},
        {"milk_bucket", 64},
        {"fountain_1", 280},
        {"lake", 200},
        {"vase", 80},
        {"sun_umbrella_2", 288},
        {"chicken", 104},
        {"pond", 180},
        {"eggs", 48},
        {"soda", 160},
        {"wheelbarrow", 128},
        {"sign", 104},
        {"cow", 110},
        {"sheep", 128},
        {"sun_umbrella_1", 208},
        {"stool", 104},
        {"grass_cutter", 112},
        {"picnic_stuff", 150},
        {"pit", 144},
    };
    return table;
}

}  // namespace

bool isNeverPlaced(const BuildingRecord& r) {
    return r.key == "worker" || r.key == "gift" || r.id >= 140;
}

PictureSize pictureSize(const BuildingRecord& r) {
    // Tested before the lookup, so these records need no row in the height table.
    if (isNeverPlaced(r)) {
        return {200, 200};
    }
    std::string stem = splitVariant(r.key).stem;
    auto it = heights().find(stem);
    if (it == heights().end()) {
        throw std::runtime_error("no picture height for " + r.key);
    }
    // The fine tune comes off both sides: sizes 3 and 2 with a tune of 8 give 160 - 16 = 144.
    return {32 * (r.sizeX + r.sizeY) - 2 * r.pivotXfineTune, it->second};
}

std::string textureName(const BuildingRecord& r) {
    return (r.id <= 39 ? "building_" : "prop_") + r.key + "_txt";
}

void drawWorldPiece(Canvas& canvas, const BuildingRecord& r) {
    PictureSize size = pictureSize(r);
    VariantKey vk = splitVariant(r.key);
    bool small = r.sizeX == 1 && r.sizeY == 1;
    // Filled by position, so the values must keep the order of Piece's fields. One-cell types get
    // the thinner outline.
    Piece p{canvas,
            canvas.cr(),
            Footprint::of(size.w, size.h, r.pivotXfineTune, r.pivotYfineTune, r.sizeX, r.sizeY),
            size.w,
            size.h,
            vk.stem,
            vk.variant,
            small ? 1.5 : 2.0};
    drawFamily(p);
}

}  // namespace artgen
