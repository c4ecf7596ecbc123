// A review picture of a sample farm: a few dozen generated pictures set on the grid at their
// anchors, in depth order, some mirrored, so fit and style can be judged together.
#include <cairo.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ContactSheet.h"
#include "core/ReviewPicture.h"
#include "world/Piece.h"

namespace artgen {

namespace {

const int GRID = 44;

// record points at what the context returned, so that must stay alive until the last picture is
// painted. col and row name the footprint's highest cell; the rest lies towards lower numbers.
struct Placed {
    const BuildingRecord* record;
    int col, row;
    bool mirrored;
    std::string picture;  // the type's own, or a garden's crop at a stage
};

// The gardens show crops growing, stage by stage, in place of their empty beds.
const char* const GARDEN_CROPS[] = {"crops_tulipa_l1_txt", "crops_calendula_l2_txt",
                                    "crops_helianthus_l3_txt"};

// The order matters: earlier entries take the first free spots, and an entry's index decides
// whether it is mirrored, so an insertion can shift and flip those after it.
const char* const FARM[] = {
    "main_house",
    "worker_house",
    "garden",
    "garden",
    "garden",
    "shed",
    "greenhouse",
    "storage",
    "shop",
    "product_store",
    "worker_house_red",
    "well",
    "tree_1",
    "tree_2",
    "tree_1",
    "fence_iso",
    "fence_iso",
    "fence_down",
    "fence_door_close",
    "bush_1",
    "bush_6",
    "big_stone_2",
    "wooden_bench_1_red",
    "lamp_post_gold",
    "fountain_1",
    "pond",
    "cow",
    "sheep",
    "hen",
    "sun_umbrella_1_blue",
    "wheelbarrow_brown",
    "barrel_brown",
    "dog_house",
    "scarecrow_1",
    "stone_pavement_1",
    "stone_pavement_2",
    "worker_dorm",
    "power_facility",
    "wc",
    "picnic_stuff",
};

// Plans first, then paints: every entry gets a cell before anything is drawn, because the depth
// sort needs the full list.
void drawSample(const std::string& inDir, const std::string& outDir, const Context& context) {
    std::vector<std::vector<bool>> used(GRID, std::vector<bool>(GRID, false));
    std::vector<Placed> placed;
    int k = 0, gardens = 0;
    for (const char* key : FARM) {
        const BuildingRecord& r = context.building(key);
        // Mirrors entries 1, 4, 7 and so on. Flipping a picture left to right swaps its extents
        // along columns and rows, hence the exchanged sizes below.
        bool mirrored = (k++ % 3) == 1 && r.key != "bridge";
        int sx = mirrored ? r.sizeY : r.sizeX, sy = mirrored ? r.sizeX : r.sizeY;
        bool done = false;
        // Greedy placement with a one-cell path around each building.
        for (int row = sy + 2; row < GRID - 2 && !done; ++row) {
            for (int col = sx + 2; col < GRID - 2 && !done; ++col) {
                bool free = true;
                // Tests two cells beyond the footprint on each side: with sx 2 at col 4 it covers
                // 3 and 4 and tests 1 to 6. The scan's limits keep this inside the grid, as col 41
                // reaches 43, the last index.
                for (int c = col - sx - 1; c <= col + 2 && free; ++c) {
                    for (int q = row - sy - 1; q <= row + 2 && free; ++q) {
                        free = !used[c][q];
                    }
                }
                if (free) {
                    for (int c = col - sx + 1; c <= col; ++c) {
                        for (int q = row - sy + 1; q <= row; ++q) {
                            used[c][q] = true;
                        }
                    }
                    std::string picture = textureName(r);
                    if (r.key == "garden" && gardens < 3) {
                        picture = GARDEN_CROPS[gardens++];
                    }
                    placed.push_back({&r, col, row, mirrored, picture});
                    // Ends both scans. An entry that fits nowhere is left out of the picture.
                    done = true;
                }
            }
        }
    }
    // Cells spread 32 * GRID to either side of the middle, which gives the width; the extra height
    // leaves room for pictures rising above the top cells.
    const int width = 64 * GRID, height = 32 * GRID + 400;
    auto cellPoint = [&](int col, int row) {
        return Pt{width / 2.0 + 32.0 * (row - col), 360 + 16.0 * (row + col)};
    };
    ReviewPicture sample(width, height);
    cairo_t* cr = sample.cr();
    setColour(cr, pal::GRASS);
    cairo_paint(cr);
    for (int i = 0; i <= GRID; ++i) {
        Pt a = cellPoint(i, 0) + Pt{0, -16}, b = cellPoint(i, GRID) + Pt{0, -16};
        Pt c = cellPoint(0, i) + Pt{0, -16}, d = cellPoint(GRID, i) + Pt{0, -16};
        edgeLine(cr, a, b, pal::GRASS_DARK.withAlpha(0.35));
        edgeLine(cr, c, d, pal::GRASS_DARK.withAlpha(0.35));
    }
    // Depth: the anchor's y less 16 (sizeX - 1), nearer ones drawn later.
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        // An anchor at y 1000 with sizeX 3 sorts as 968, before a one-cell object at 980.
        return cellPoint(a.col, a.row).y - 16 * (a.record->sizeX - 1) <
               cellPoint(b.col, b.row).y - 16 * (b.record->sizeX - 1);
    });
    for (const Placed& p : placed) {
        Surface pic = readPng(inDir + "/" + p.picture + ".png");
        int w = cairo_image_surface_get_width(pic.get());
        int h = cairo_image_surface_get_height(pic.get());
        // The anchor is the footprint's bottom corner: sizes 3 and 2 with a tune of 8 give 144 -
        // 96 + 8 = 56 from the left.
        double ax = w - 32.0 * p.record->sizeX + p.record->pivotXfineTune;
        double ay = h + p.record->pivotYfineTune;
        Pt at = cellPoint(p.col, p.row);
        cairo_save(cr);
        // Moving to the anchor before scaling makes the mirror flip about the anchor, so it stays
        // on its cell.
        cairo_translate(cr, at.x, at.y);
        cairo_scale(cr, p.mirrored ? -1 : 1, 1);
        cairo_set_source_surface(cr, pic.get(), -ax, -ay);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    sample.write(outDir + "/world_sample_farm.png");
}

SheetExtraRegistrar registrar("world", drawSample);

}  // namespace
}  // namespace artgen
