// Checks on how the generated pictures read: crops that visibly grow, one look per character,
// walkers whose feet stay on one line, icons that fill their box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../../tools/artgen/core/CatalogueTables.h"
#include "GeneratedPicture.h"

namespace {

using arttest::GeneratedPicture;
using arttest::Rgba;

const std::string CATALOGUE = std::string(FARM_SOURCE_DIR) + "/assets/catalogue/";

bool opaque(const Rgba& p) {
    return p.a >= 128;
}

int colourDistance(const Rgba& a, const Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The share of the pixels opaque in either picture that differ between them, in solidity or
// clearly in colour.
double differingShare(const GeneratedPicture& a, const GeneratedPicture& b) {
    int either = 0, differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const Rgba &p = a.pixels[i], &q = b.pixels[i];
        if (!opaque(p) && !opaque(q)) {
            continue;
        }
        ++either;
        differing += opaque(p) != opaque(q) || colourDistance(p, q) > 40;
    }
    return either == 0 ? 0 : double(differing) / either;
}

const GeneratedPicture& world(const std::string& name) {
    return arttest::generatedPicture("world", name);
}

TEST(CropPictures, EachStageLooksMoreGrownAndEachCropLooksItsOwn) {
    const auto crops = artgen::readCrops(CATALOGUE + "crops.tsv");
    const char* const stages[] = {"_l1_txt", "_l2_txt", "_l3_txt"};
    for (const auto& crop : crops) {
        SCOPED_TRACE(crop.stem);
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                EXPECT_GE(differingShare(world("crops_" + crop.stem + stages[i]),
                                         world("crops_" + crop.stem + stages[j])),
                          0.25)
                    << stages[i] << " against " << stages[j];
            }
        }
        for (const auto& other : crops) {
            if (other.stem <= crop.stem) {
                continue;
            }
            for (const char* stage : {"_l2_txt", "_l3_txt"}) {
                EXPECT_GE(differingShare(world("crops_" + crop.stem + stage),
                                         world("crops_" + other.stem + stage)),
                          0.15)
                    << other.stem << stage;
            }
        }
    }
}

struct OpaqueBox {
    int x0, y0, x1, y1;  // inclusive; x1 < x0 when nothing is opaque
    int larger() const { return std::max(x1 - x0 + 1, y1 - y0 + 1); }
};

OpaqueBox opaqueBox(const GeneratedPicture& p) {
    OpaqueBox b{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (opaque(p.at(x, y))) {
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
            }
        }
    }
    return b;
}

// A menu icon shown in its 200 × 200 box reads only when it fills the box as the crops' do.
TEST(IconPictures, PropAndCoinIconsFillTheirBox) {
    std::vector<std::string> names;
    for (const std::string& f : artgen::readIconExceptions(CATALOGUE + "icon_exceptions.tsv")) {
        names.push_back("prop_" + f + "_icon_txt");
    }
    for (const char* coins : {"prop_coin_500_txt", "prop_coin_1000_txt", "prop_coin_5000_txt"}) {
        names.push_back(coins);
    }
    for (const std::string& name : names) {
        const GeneratedPicture& icon = world(name);
        EXPECT_GE(opaqueBox(icon).larger(), 0.7 * std::max(icon.width, icon.height)) << name;
    }
}

const char* const CAST[] = {"abbas", "bahador", "gholam", "jafar", "ladan", "laleh", "sohrab"};

// The lowest row holding a solid pixel: where the feet stand.
int lowestSolidRow(const GeneratedPicture& p) {
    return opaqueBox(p).y1;
}

int differingPixels(const GeneratedPicture& a, const GeneratedPicture& b) {
    int n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        n += opaque(a.pixels[i]) != opaque(b.pixels[i]) ||
             colourDistance(a.pixels[i], b.pixels[i]) > 40;
    }
    return n;
}

// Every frame of a walk is a pose of its own with the feet on the walk's one line, and a worker's
// tool and water stay inside the frame.
TEST(CharacterPictures, WalkersStepThroughDistinctPosesOnOneLine) {
    for (const char* name : CAST) {
        const std::string atlas = std::string("char_") + name;
        const GeneratedPicture& sheet = world(atlas);
        const auto regions = arttest::atlasRegions("world", atlas);
        for (const char* walk : {"walk_west_", "walk_south_"}) {
            SCOPED_TRACE(atlas + " " + walk);
            std::vector<GeneratedPicture> frames;
            for (const auto& [frame, region] : regions) {
                if (frame.rfind(walk, 0) == 0) {
                    frames.push_back(arttest::cut(sheet, region));
                }
            }
            ASSERT_GE(frames.size(), 8u);
            std::vector<int> feet;
            for (size_t i = 0; i < frames.size(); ++i) {
                feet.push_back(lowestSolidRow(frames[i]));
                for (size_t j = i + 1; j < frames.size(); ++j) {
                    EXPECT_GE(differingPixels(frames[i], frames[j]), 20)
                        << "frames " << i << " and " << j << " are one pose";
                }
            }
            EXPECT_EQ(*std::min_element(feet.begin(), feet.end()),
                      *std::max_element(feet.begin(), feet.end()));
        }
        for (const auto& [frame, region] : regions) {
            if (frame.rfind("work_", 0) != 0) {
                continue;
            }
            const OpaqueBox box = opaqueBox(arttest::cut(sheet, region));
            EXPECT_TRUE(box.x0 > 0 && box.y0 > 0 && box.x1 < region.w - 1 && box.y1 < region.h - 1)
                << atlas << " " << frame << " reaches its frame's edge";
        }
    }
}

// The colours that cover at least `share` of a picture's solid pixels, in steps of 16.
std::vector<Rgba> mainColours(const GeneratedPicture& p, double share) {
    std::map<int, std::vector<int>> bins;  // bin -> summed r, g, b and count
    int solid = 0;
    for (const Rgba& px : p.pixels) {
        if (!opaque(px)) {
            continue;
        }
        ++solid;
        auto& bin = bins[(px.r / 16) * 256 + (px.g / 16) * 16 + px.b / 16];
        bin.resize(4);
        bin[0] += px.r;
        bin[1] += px.g;
        bin[2] += px.b;
        bin[3] += 1;
    }
    std::vector<Rgba> out;
    for (const auto& [key, bin] : bins) {
        if (bin[3] >= share * solid) {
            out.push_back({uint8_t(bin[0] / bin[3]), uint8_t(bin[1] / bin[3]),
                           uint8_t(bin[2] / bin[3]), 255});
        }
    }
    return out;
}

double shareNear(const GeneratedPicture& p, const Rgba& colour) {
    int solid = 0, near = 0;
    for (const Rgba& px : p.pixels) {
        if (opaque(px)) {
            ++solid;
            near += colourDistance(px, colour) <= 20;
        }
    }
    return solid == 0 ? 0 : double(near) / solid;
}

// The portrait's main colours (clothes, skin, hair, headwear) are the ones the same person
// wears walking and, for the menu's three, standing in the menu.
TEST(CharacterPictures, FigurePortraitAndWalkerShareTheirDefiningColours) {
    for (const char* name : CAST) {
        SCOPED_TRACE(name);
        const std::string atlas = std::string("char_") + name;
        const auto regions = arttest::atlasRegions("world", atlas);
        ASSERT_TRUE(regions.count("walk_south_00"));
        const GeneratedPicture walker = arttest::cut(world(atlas), regions.at("walk_south_00"));
        std::vector<const GeneratedPicture*> others = {&walker};
        const std::string menuName = std::string(name) + "_txt";
        const bool inMenu =
            menuName == "sohrab_txt" || menuName == "gholam_txt" || menuName == "bahador_txt";
        if (inMenu) {
            others.push_back(&arttest::generatedPicture("ui", menuName));
        }
        const GeneratedPicture& portrait = world(atlas + "_speech_txt");
        if (inMenu) {
            // Both ways round: the menu may not add a look of its own either.
            for (const Rgba& c : mainColours(arttest::generatedPicture("ui", menuName), 0.08)) {
                EXPECT_GE(shareNear(portrait, c), 0.02)
                    << "portrait lacks the menu figure's " << int(c.r) << "," << int(c.g) << ","
                    << int(c.b);
            }
        }
        const auto colours = mainColours(portrait, 0.08);
        EXPECT_GE(colours.size(), 2u);
        for (const Rgba& c : colours) {
            for (size_t k = 0; k < others.size(); ++k) {
                EXPECT_GE(shareNear(*others[k], c), 0.02)
                    << (k == 0 ? "walker" : "menu figure") << " lacks " << int(c.r) << ","
                    << int(c.g) << "," << int(c.b);
            }
        }
    }
}

}  // namespace
