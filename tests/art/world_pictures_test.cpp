// The world pictures: every name the game asks for exists at the size its anchor rule needs,
// atlases hold every region the game plays, and pictures are solid where players tap them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../tools/artgen/core/CatalogueTables.h"
#include "../../tools/levelgen/RiverBand.h"
#include "GeneratedPicture.h"
#include "text/Resources.h"

namespace {

using Picture = arttest::GeneratedPicture;

const text::Resources& resources() {
    static const text::Resources r = text::Resources::fromGeneratedDir(FARM_GEN_DIR);
    return r;
}

const std::string CATALOGUE = std::string(FARM_SOURCE_DIR) + "/assets/catalogue/";

const std::vector<artgen::BuildingRecord>& buildings() {
    static const auto b = artgen::readBuildings(CATALOGUE + "buildings.tsv");
    return b;
}

const std::vector<artgen::CropRecord>& crops() {
    static const auto c = artgen::readCrops(CATALOGUE + "crops.tsv");
    return c;
}

const Picture& picture(const std::string& name) {
    return arttest::generatedPicture("world", name);
}

bool neverPlaced(const artgen::BuildingRecord& b) {
    return b.key == "worker" || b.key == "gift" || b.id >= 140;
}

std::string textureName(const artgen::BuildingRecord& b) {
    return (b.id <= 39 ? "building_" : "prop_") + b.key + "_txt";
}

const char* const CHARACTERS[] = {"abbas", "bahador", "gholam", "jafar",
                                  "ladan", "laleh",   "sohrab"};

struct Size {
    int w, h;
};

// Every single picture of the world with the size the game's layout needs.
std::map<std::string, Size> expectedSizes() {
    std::map<std::string, Size> sizes;
    for (const auto& b : buildings()) {
        // The picture is as wide as the footprint, or narrower and centred on it for the rows
        // with a horizontal anchor correction.
        sizes[textureName(b)] = neverPlaced(b)
                                    ? Size{200, 200}
                                    : Size{32 * (b.sizeX + b.sizeY) - 2 * b.pivotXfineTune, 0};
    }
    const std::pair<const char*, int> fixedHeights[] = {
        {"building_garden_txt", 200},
        {"building_worker_house_txt", 310},
        {"building_worker_rainbow_house_txt", 310},
        {"building_worker_house_red_txt", 310},
        {"building_worker_house_blue_txt", 310},
        {"prop_tree_1_txt", 240},
        {"prop_tree_2_txt", 240},
        {"prop_cow_txt", 110},
        {"prop_picnic_stuff_txt", 150},
        {"prop_pond_txt", 180},
        {"prop_sheep_txt", 128},
        {"prop_fountain_2_txt", 136},
        {"prop_fountain_1_txt", 280},
        {"prop_lake_txt", 200},
    };
    for (const auto& [name, h] : fixedHeights) {
        sizes[name].h = h;
    }
    sizes["building_garden_seed_txt"] = {256, 200};
    sizes["prop_pond_frame_2_txt"] = {308, 180};
    for (const std::string& f : artgen::readIconExceptions(CATALOGUE + "icon_exceptions.tsv")) {
        sizes["prop_" + f + "_icon_txt"] = {200, 200};
    }
    for (const auto& c : crops()) {
        sizes["crops_" + c.stem + "_icon_txt"] = {200, 200};
        for (const char* stage : {"_l1_txt", "_l2_txt", "_l3_txt"}) {
            sizes["crops_" + c.stem + stage] = {256, 200};
        }
    }
    sizes["crops_papital_l0_txt"] = {256, 200};
    for (const char* c : CHARACTERS) {
        sizes[std::string("char_") + c + "_speech_txt"] = {200, 360};
    }
    sizes["back_grass_1"] = {48, 24};
    sizes["back_grass_2"] = {40, 20};
    sizes["back_grass_3"] = {32, 16};
    for (int k = 1; k <= 4; ++k) {
        sizes["back_bush_" + std::to_string(k)] = {240, 0};
    }
    sizes["debug_tile_txt"] = {64, 32};
    return sizes;
}

TEST(WorldPictures, EveryNameExistsAtTheSizeItsLayoutNeeds) {
    auto sizes = expectedSizes();
    ASSERT_EQ(sizes.size(), 40u + 117 + 29 + 1 + 61 + 7 + 7 + 1);
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        const Picture& p = picture(name);
        EXPECT_EQ(p.width, size.w);
        if (size.h > 0) {
            EXPECT_EQ(p.height, size.h);
        }
    }
    // Hedge bushes stand on the bottom edge in a strip 100 to 120 high.
    for (int k = 1; k <= 4; ++k) {
        int h = picture("back_bush_" + std::to_string(k)).height;
        EXPECT_GE(h, 100);
        EXPECT_LE(h, 120);
    }
}

TEST(WorldPictures, NoneIsBlankAndAllHaveTransparentCorners) {
    for (const auto& [name, size] : expectedSizes()) {
        SCOPED_TRACE(name);
        const Picture& p = picture(name);
        EXPECT_TRUE(std::any_of(p.pixels.begin(), p.pixels.end(),
                                [](const arttest::Rgba& px) { return px.a > 0; }));

        EXPECT_EQ(p.alpha(0, 0), 0);
        EXPECT_EQ(p.alpha(p.width - 1, 0), 0);
        EXPECT_EQ(p.alpha(0, p.height - 1), 0);
        EXPECT_EQ(p.alpha(p.width - 1, p.height - 1), 0);
    }
}

// A picture cut by its own canvas shows a hard straight edge in the game.
TEST(WorldPictures, BuildingsAndPropsStayInsideTheirCanvas) {
    for (const auto& b : buildings()) {
        std::string name = textureName(b);
        SCOPED_TRACE(name);
        const Picture& p = picture(name);
        std::vector<std::pair<int, int>> edge;
        for (int x = 0; x < p.width; ++x) {
            edge.push_back({x, 0});
        }
        for (int y = 0; y < p.height; ++y) {
            edge.push_back({0, y});
            edge.push_back({p.width - 1, y});
        }
        auto hit = std::find_if(edge.begin(), edge.end(), [&](std::pair<int, int> e) {
            return p.alpha(e.first, e.second) > 0;
        });
        EXPECT_TRUE(hit == edge.end())
            << "touches the edge at " << hit->first << "," << hit->second;
    }
}

TEST(WorldPictures, DebugTileIsTheCellDiamond) {
    const Picture& tile = picture("debug_tile_txt");
    const std::pair<int, int> inside[] = {{32, 16}, {32, 2}, {62, 16}, {32, 30}, {2, 16}};
    const std::pair<int, int> outside[] = {{3, 3}, {60, 3}, {3, 29}, {60, 29}};
    for (auto [x, y] : inside) {
        EXPECT_GT(tile.alpha(x, y), 0) << x << "," << y;
        EXPECT_LT(tile.alpha(x, y), 255) << "the tile is translucent";
    }
    for (auto [x, y] : outside) {
        EXPECT_EQ(tile.alpha(x, y), 0) << x << "," << y;
    }
}

// Where a player taps a placed building: the footprint's centre, a few units up; for the
// see-through ones a post, a leg or a wheel (in cells from the bottom corner along sizeX, sizeY).
TEST(WorldPictures, PlacedBuildingsAreSolidWhereTheyStandOnTheirFootprint) {
    const std::map<std::string, std::pair<double, double>> posts = {
        {"fence_down", {0.5, 0.5}}, {"fence_up", {1.5, 1.5}},       {"fence_side", {0.5, 1.5}},
        {"fence_iso", {0.5, 1.0}},  {"wooden_bench", {0.51, 0.66}}, {"wheelbarrow", {0.5, 1.0}},
    };
    for (const auto& b : buildings()) {
        if (neverPlaced(b)) {
            continue;
        }
        std::string name = textureName(b);
        SCOPED_TRACE(name);
        const Picture& p = picture(name);
        // Anchor rule: the footprint's bottom corner is the anchor.
        double bx = p.width + b.pivotXfineTune - 32.0 * b.sizeX;
        double by = p.height + b.pivotYfineTune;
        double u = b.sizeX / 2.0, v = b.sizeY / 2.0;
        for (const auto& [prefix, cell] : posts) {
            if (b.key.rfind(prefix, 0) == 0) {
                std::tie(u, v) = cell;
            }
        }
        int x = static_cast<int>(bx + 32 * u - 32 * v);
        int y = static_cast<int>(by - 16 * u - 16 * v - 4);
        EXPECT_GE(p.alpha(x, y), 200) << "at " << x << "," << y;
    }
}

using Region = arttest::AtlasRegion;

std::map<std::string, Region> regions(const std::string& xmlName, const std::string& imageName) {
    std::string xml = resources().text("world/" + xmlName + ".xml");
    EXPECT_NE(xml.find("<TextureAtlas imagePath=\"" + imageName + ".png\""), std::string::npos);
    auto out = arttest::atlasRegions("world", xmlName);
    // Every region lies inside the sheet and no two overlap.
    const Picture& sheet = picture(imageName);
    for (auto a = out.begin(); a != out.end(); ++a) {
        const Region& r = a->second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= sheet.width && r.y + r.h <= sheet.height)
            << xmlName << " " << a->first;
        for (auto b = std::next(a); b != out.end(); ++b) {
            const Region& q = b->second;
            bool apart =
                r.x + r.w <= q.x || q.x + q.w <= r.x || r.y + r.h <= q.y || q.y + q.h <= r.y;
            EXPECT_TRUE(apart) << xmlName << " " << a->first << " overlaps " << b->first;
        }
    }
    return out;
}

// The names of a sequence: every region whose name begins with `key`, in name order.
std::vector<std::string> sequence(const std::map<std::string, Region>& r, const std::string& key) {
    std::vector<std::string> names;
    for (const auto& [name, region] : r) {
        if (name.rfind(key, 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

TEST(WorldAtlases, RiverSheetHoldsTheSixteenPiecesAtTheirSizes) {
    auto r = regions("back_sheet_xml", "back_sheet_txt");
    // Sizes chosen so the pieces, placed at their fixed positions, abut into one river.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"1", {168, 256}},  {"2", {256, 256}},  {"3", {256, 256}},  {"4", {152, 256}},
        {"5", {256, 201}},  {"6", {256, 201}},  {"7", {216, 256}},  {"8", {233, 256}},
        {"9", {176, 256}},  {"10", {256, 256}}, {"11", {128, 198}}, {"12", {229, 256}},
        {"13", {216, 256}}, {"14", {264, 256}}, {"15", {288, 256}}, {"16", {256, 51}},
    };
    EXPECT_EQ(r.size(), sizes.size());
    for (const auto& [name, size] : sizes) {
        ASSERT_TRUE(r.count(name)) << name;
        EXPECT_EQ(r[name].w, size.first) << name;
        EXPECT_EQ(r[name].h, size.second) << name;
    }
}

// Where the ground sets each piece, in river coordinates.
const std::map<std::string, std::pair<int, int>> RIVER_PLACES = {
    {"1", {1064, 2044}}, {"2", {808, 2044}},  {"3", {738, 1788}}, {"4", {994, 1788}},
    {"5", {776, 1587}},  {"6", {520, 1587}},  {"7", {630, 1331}}, {"8", {397, 1331}},
    {"9", {525, 1075}},  {"10", {269, 1075}}, {"11", {424, 877}}, {"12", {195, 819}},
    {"13", {191, 563}},  {"14", {138, 307}},  {"15", {58, 51}},   {"16", {8, 0}},
};

// The river as the ground assembles it, at a point in river coordinates; transparent where no
// piece lies.
arttest::Rgba riverAt(const Picture& sheet, const std::map<std::string, Region>& pieces, int x,
                      int y) {
    for (const auto& [name, place] : RIVER_PLACES) {
        const Region& r = pieces.at(name);
        const int dx = x - place.first, dy = y - place.second;
        if (dx >= 0 && dy >= 0 && dx < r.w && dy < r.h) {
            return sheet.at(r.x + dx, r.y + dy);
        }
    }
    return {};
}

bool looksLikeWater(arttest::Rgba c) {
    return c.a > 200 && c.b > c.r + 60 && c.b > c.g;
}

TEST(WorldAtlases, TheRiverPaintsWaterExactlyWhereBuildingIsForbidden) {
    const Picture& sheet = picture("back_sheet_txt");
    const auto pieces = arttest::atlasRegions("world", "back_sheet_xml");
    ASSERT_EQ(pieces.size(), RIVER_PLACES.size());
    // Reeds rise over the shallows and pebbles lie on the sand, so a few samples miss.
    int samples = 0, wetInside = 0, dryOutside = 0;
    for (int y = 2; y < 2298; y += 5) {
        const int middle = static_cast<int>(river::centreAt(y));
        EXPECT_TRUE(looksLikeWater(riverAt(sheet, pieces, middle, y))) << "mid-stream at " << y;
        for (int side : {-1, 1}) {
            const double bank = river::bankAt(y, side);
            ++samples;
            wetInside +=
                looksLikeWater(riverAt(sheet, pieces, static_cast<int>(bank - side * 7), y));
            dryOutside +=
                !looksLikeWater(riverAt(sheet, pieces, static_cast<int>(bank + side * 7), y));
            // Past the bank the pieces are clear, showing the ground's grass.
            EXPECT_EQ(riverAt(sheet, pieces, static_cast<int>(bank + side * 40), y).a, 0)
                << (side < 0 ? "left" : "right") << " of the bank at " << y;
        }
    }
    EXPECT_GT(wetInside, samples * 95 / 100);
    EXPECT_GT(dryOutside, samples * 97 / 100);
}

TEST(WorldAtlases, AnimatedPropSheetHoldsEveryFrameInPlayingOrder) {
    auto r = regions("animationXml", "prop_animation_txt");
    struct Seq {
        const char* key;
        int w, h;
    };
    const Seq seqs[] = {{"cow", 182, 145}, {"sheep", 160, 128}, {"fountain_2", 128, 136}};
    for (const Seq& s : seqs) {
        auto frames = sequence(r, s.key);
        EXPECT_GE(frames.size(), 2u) << s.key;
        for (const auto& f : frames) {
            EXPECT_EQ(r[f].w, s.w) << f;
            EXPECT_EQ(r[f].h, s.h) << f;
        }
    }
    // The fountain's base sorts after its frames, so dropping the last frame drops the base.
    auto fountain = sequence(r, "fountain_1");
    ASSERT_GE(fountain.size(), 3u);
    EXPECT_EQ(fountain.back(), "fountain_1_base");
    EXPECT_EQ(r["fountain_1_base"].w, 320);
    EXPECT_EQ(r["fountain_1_base"].h, 295);
    for (size_t i = 0; i + 1 < fountain.size(); ++i) {
        EXPECT_EQ(r[fountain[i]].w, 160) << fountain[i];
        EXPECT_EQ(r[fountain[i]].h, 200) << fountain[i];
    }
    ASSERT_TRUE(r.count("lake_base"));
    EXPECT_EQ(r["lake_base"].w, 352);
    EXPECT_EQ(r["lake_base"].h, 200);
    EXPECT_TRUE(r.count("lake_1"));
}

TEST(WorldAtlases, CharactersHaveTheirSequencesInOneFrameSize) {
    for (const char* name : CHARACTERS) {
        std::string atlas = std::string("char_") + name;
        SCOPED_TRACE(atlas);
        auto r = regions(atlas, atlas);
        std::vector<std::string> seqs = {"walk_west", "walk_south"};
        if (std::string(name) == "gholam") {
            seqs.push_back("work_1");
            seqs.push_back("work_2");
        }
        size_t listed = 0;
        for (const auto& s : seqs) {
            auto frames = sequence(r, s + "_");
            EXPECT_GE(frames.size(), 4u) << s;
            listed += frames.size();
        }
        EXPECT_EQ(listed, r.size()) << "no region outside the sequences";
        for (const auto& [frame, region] : r) {
            // The walker's feet stay put only if every frame has one size.
            EXPECT_EQ(region.w, 64) << frame;
            EXPECT_EQ(region.h, 128) << frame;
        }
    }
}

// A frame played in place of the static picture must cover it exactly once the display offsets
// are applied: (dx, dy) is where the static picture's origin lies in the frame.
TEST(WorldAtlases, IdleFramesLandExactlyOnTheStaticPictures) {
    auto r = regions("animationXml", "prop_animation_txt");
    const Picture& sheet = picture("prop_animation_txt");
    struct Case {
        const char* region;
        const char* picture;
        int dx, dy;
    };
    const Case cases[] = {
        {"cow_00", "prop_cow_txt", 26, 35},
        {"cow_09", "prop_cow_txt", 26, 35},
        {"sheep_00", "prop_sheep_txt", 0, 0},
        {"sheep_09", "prop_sheep_txt", 0, 0},
        {"fountain_2_00", "prop_fountain_2_txt", 0, 0},
        {"lake_base", "prop_lake_txt", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(r.count(c.region));
        const Region& reg = r[c.region];
        const Picture& still = picture(c.picture);
        int differing = 0;
        for (int y = 0; y < reg.h; ++y) {
            for (int x = 0; x < reg.w; ++x) {
                int a = sheet.alpha(reg.x + x, reg.y + y);
                int b = still.alpha(x - c.dx, y - c.dy);
                differing += std::abs(a - b) > 2;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST(WorldPictures, PondFramesAreOnePondWithMovingRipples) {
    const Picture& a = picture("prop_pond_txt");
    const Picture& b = picture("prop_pond_frame_2_txt");
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    // Same outline, so the pond neither jumps nor changes what a tap hits; but the water moves.
    bool sameOutline = true, waterMoves = false;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const arttest::Rgba &p = a.pixels[i], &q = b.pixels[i];
        sameOutline = sameOutline && p.a == q.a;
        waterMoves = waterMoves || p.r != q.r || p.g != q.g || p.b != q.b;
    }
    EXPECT_TRUE(sameOutline);
    EXPECT_TRUE(waterMoves);
}

}  // namespace
