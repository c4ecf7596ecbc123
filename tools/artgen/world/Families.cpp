/*
 * Picks the drawing routine for a piece by testing its stem against an ordered table of prefixes,
 * then hands the whole Piece to that routine. Several stems share one routine, which can look at
 * the stem, number or variant again to tell its pictures apart. A new family therefore needs a row
 * in the table as well as a routine, placed with care for the rows around it.
 */
#include "world/Families.h"

#include <stdexcept>
#include <utility>

namespace artgen {

namespace {
using Routine = void (*)(Piece&);

// First match wins, so longer stems stand before the shorter ones they contain.
const std::pair<const char*, Routine> ROUTINES[] = {
    {"garden", drawGardenBed},
    {"worker_house", drawHouse},
    {"worker_rainbow_house", drawHouse},
    {"worker_dorm", drawHouse},
    {"worker", drawItem},
    {"wc", drawHouse},
    {"main_house", drawHouse},
    {"shed", drawHouse},
    {"fence_", drawFence},
    {"power_facility", drawHouse},
    {"greenhouse", drawGreenhouse},
    {"product_store", drawHouse},
    {"storage", drawHouse},
    {"shop", drawHouse},
    {"bridge", drawBridge},
    {"seed_storage", drawHouse},
    {"office", drawHouse},
    {"small_stone", drawStones},
    {"big_stone", drawStones},
    {"mushroom", drawMushroom},
    {"game_box", drawGameBox},
    {"wooden_bench", drawBench},
    {"scarecrow", drawScarecrow},
    {"well", drawWell},
    {"bush", drawBush},
    {"pickaxe", drawTool},
    {"shovel", drawTool},
    {"box", drawCrate},
    {"milk_bucket", drawBucket},
    {"bucket", drawBucket},
    {"barrel", drawBarrel},
    {"poison", drawPoison},
    {"stone_pavement", drawPavement},
    {"tree", drawTree},
    {"dog_house", drawDogHouse},
    {"dog_food", drawDogFood},
    {"chair", drawChair},
    {"lamp_post", drawLampPost},
    {"fountain", drawFountainPicture},
    {"trash_can", drawTrashCan},
    {"clover", drawClover},
    {"wild_flower", drawWildFlower},
    {"hen", drawHen},
    {"chicken", drawHen},
    {"lake", drawLakePicture},
    {"vase", drawVase},
    {"sun_umbrella", drawUmbrella},
    {"pond", drawPondPicture},
    {"eggs", drawEggs},
    {"soda", drawSoda},
    {"wheelbarrow", drawWheelbarrow},
    {"sign", drawSign},
    {"cow", drawCowPicture},
    {"sheep", drawSheepPicture},
    {"stool", drawStool},
    {"grass_cutter", drawGrassCutter},
    {"picnic_stuff", drawPicnic},
    {"pit", drawPit},
    {"gift", drawItem},
    {"upgrade_", drawItem},
    {"seed_", drawItem},
    {"coin_", drawItem},
};
}  // namespace

void drawFamily(Piece& p) {
    // Order decides here: "seed_storage" becomes a house because its row precedes "seed_". With
    // those two swapped it would go to drawItem.
    for (const auto& [prefix, routine] : ROUTINES) {
        // A stem such as "fence_iso" fails each row down to "fence_", runs drawFence once and
        // leaves.
        if (p.is(prefix)) {
            routine(p);
            return;
        }
    }
    // Reached when no row matched, before anything has been drawn.
    throw std::runtime_error("no drawing routine for " + p.stem);
}

}  // namespace artgen
