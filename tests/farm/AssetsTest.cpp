/*
 * Checks that pictures, sheets, sounds, fonts and level texts are found by name, that unknown
 * names end in a GameError, and that repeated requests share one object. The fixture's tests put
 * small made-up files into a store without the generated art, so sizes and failures are known in
 * advance. The later tests read the generated art and compare real sheets, regions and pixels.
 * Assets is called statically and is not handed the services, so a TestServices object has to
 * exist before a lookup that reads a resource.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "Assets.h"
#include "TestServices.h"
#include "farm/GameError.h"
#include "farm/Sounds.h"
#include "farm/gameplay/BuildingsData.h"
#include "support/PngWriter.h"

namespace farm {
namespace {

// Copies the characters alone, with no closing zero, because a resource is a plain run of bytes
// with its own length.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class AssetsTest : public ::testing::Test {
  protected:
    // With false the store lacks the generated pictures, so a test sees just what it adds:
    // hud_lock_txt is missing here until a test supplies it.
    test::TestServices services{false};
};

TEST_F(AssetsTest, TheRegistryHoldsThreeHundredAndNineNames) {
    const auto& names = Assets::names();
    EXPECT_EQ(names.size(), 309u);
    // A set drops repeats, so equal sizes prove that no name is registered twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // Nine names go without the suffix.
    int bare = 0;
    for (const std::string& name : names) {
        // The length is tested first because size() is unsigned: for a shorter name the
        // subtraction would wrap round and substr would throw.
        if (name.size() < 4 || name.substr(name.size() - 4) != "_txt")
            ++bare;
    }
    EXPECT_EQ(bare, 9);
    for (std::int32_t id = 0; id < BuildingsData::TOTAL_NUM_BUILDINGS; ++id) {
        EXPECT_TRUE(Assets::isRegistered(BuildingsData::getBuildingTextureName(id))) << id;
        EXPECT_TRUE(Assets::isRegistered(BuildingsData::getBuildingIconTextureName(id))) << id;
    }
    // A sample from different families of names, the last three of them without the suffix.
    for (const char* name : {"building_garden_seed_txt", "crops_papital_l0_txt",
                             "prop_animation_txt", "prop_pond_frame_2_txt", "char_laleh_speech_txt",
                             "hud_return_btn", "hud_avatar_back", "back_bush_4"}) {
        EXPECT_TRUE(Assets::isRegistered(name)) << name;
    }
}

TEST_F(AssetsTest, TexturesAreMadeOnceAndFoundInEitherArtGroup) {
    services.resources.add("ui/hud_coin_txt.png", test_support::whitePng(30, 20));
    services.resources.add("world/building_garden_txt.png", test_support::whitePng(128, 70));
    services.resources.add("ui/hud_return_btn.png", test_support::whitePng(4, 4));
    const auto coin = Assets::getTexture("hud_coin_txt");
    // Compares the pointers, not the pictures: a second lookup must hand out the very object made
    // by the first.
    EXPECT_EQ(Assets::getTexture("hud_coin_txt"), coin);
    EXPECT_EQ(coin->width(), 30);
    EXPECT_EQ(coin->height(), 20);
    EXPECT_EQ(Assets::getTexture("building_garden_txt"),
              Assets::getTexture(BuildingsData::getBuildingTextureName(BuildingsData::GARDEN)));
    EXPECT_NO_THROW(Assets::getTexture("hud_return_btn"));
    // A name is taken exactly as registered. Adding the suffix to one that goes without it gives
    // an unknown name, even though the picture itself was just served.
    EXPECT_THROW(Assets::getTexture("hud_return_btn_txt"), GameError);
    EXPECT_EQ(Assets::imageSize("building_garden_txt"), (Point{128, 70}));
    const platform::Bitmap pixels = Assets::getBitmap("hud_coin_txt");
    EXPECT_EQ(pixels.width, 30);
    EXPECT_EQ(pixels.alphaAt(3, 3), 255);
}

TEST_F(AssetsTest, UnknownOrMissingPicturesFailAndStayOutOfTheCache) {
    // The file is put in place on purpose, so that only the missing registration can be the reason
    // for the refusal below.
    services.resources.add("ui/not_registered_txt.png", test_support::whitePng(2, 2));
    // Written out as try and catch, since the message must also name the picture, which
    // EXPECT_THROW alone would not check.
    try {
        Assets::getTexture("not_registered_txt");
        ADD_FAILURE() << "an unregistered name was served";
    } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("not_registered_txt"), std::string::npos);
    }
    EXPECT_THROW(Assets::getTexture("hud_lock_txt"), GameError);  // registered, not embedded
    services.resources.add("ui/hud_lock_txt.png", test_support::whitePng(2, 2));
    EXPECT_NO_THROW(Assets::getTexture("hud_lock_txt"));  // nothing was cached by the failure
}

TEST_F(AssetsTest, ListingNamesEveryPictureRegionSoundAndFont) {
    // Gives each registered name a 3x2 picture, so the listing below can be counted against the
    // whole registry.
    for (const std::string& name : Assets::names())
        services.resources.add("world/" + name + ".png", test_support::whitePng(3, 2));
    // The atlas needs a picture its regions fit in: region 2 starts at x 10 and is 10 wide, which
    // takes the full 20 across.
    services.resources.add("ui/hud_avatars_txt.png", test_support::whitePng(20, 10));
    services.resources.add("ui/hud_avatars_txt.xml",
                           bytes(R"(<TextureAtlas imagePath="hud_avatars_txt.png">
        <SubTexture name="2" x="10" y="0" width="10" height="10"/>
        <SubTexture name="1" x="0" y="0" width="8" height="9" frameX="-1" frameY="0" frameWidth="10" frameHeight="10"/>
        </TextureAtlas>)"));
    // Real recordings are used because the listing works out their length. A build may lack some
    // of them, and those are left out here and stay missing.
    const text::Resources& generated = test::generatedResources();
    for (const Sounds::Entry& sound : Sounds::catalogue) {
        const std::string resource = Sounds::resourceName(sound.asset);
        if (generated.contains(resource)) {
            const auto data = generated.get(resource);
            services.resources.add(resource, {data.begin(), data.end()});
        }
    }
    // Placeholder bytes are enough for the fonts and the glyph table, as this test looks only for
    // the fonts' names in the listing.
    for (const std::string_view file : platform::DEVICE_FONT_FILES)
        services.resources.add(std::string(file), bytes("font"));
    services.resources.add(std::string(platform::GLYPH_TABLE_FILE), bytes("table"));

    std::ostringstream out;
    const bool complete = Assets::listAssets(out, services.resources);
    const std::string listing = out.str();
    EXPECT_NE(listing.find("picture hud_coin_txt 3x2\n"), std::string::npos);
    EXPECT_NE(listing.find("picture hud_return_btn 3x2\n"), std::string::npos);
    // Region 1 is cut as 8x9 but framed as 10x10, and the listing gives the frame's size. It also
    // comes before region 2, although the atlas names them the other way round.
    EXPECT_NE(listing.find("region hud_avatars_txt 1 10x10\nregion hud_avatars_txt 2 10x10\n"),
              std::string::npos)
        << listing.substr(listing.size() - 800);
    EXPECT_NE(listing.find("font f_yekan\nfont Comic Sans MS\nfont Arial\nfont Verdana\n"),
              std::string::npos);
    std::istringstream lines(listing);
    int pictures = 0, sounds = 0;
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 can match only at the start of the line, and the resulting bool
        // adds 0 or 1.
        pictures += line.rfind("picture ", 0) == 0;
        if (line.rfind("sound ", 0) == 0) {
            ++sounds;
            std::istringstream words(line);
            std::string kind, name;
            double seconds = 0;
            words >> kind >> name >> seconds;
            // When the third word is no number the extraction fails, and there is no length to
            // check. The sound has been counted by then, so the total of 13 holds with or without
            // its recording.
            if (!words.fail()) {
                EXPECT_GT(seconds, 0) << line;
            }
        }
    }
    EXPECT_EQ(pictures, 309);
    EXPECT_EQ(sounds, 13);
    // The result and the text have to agree: true exactly when no line says that something is
    // missing. This holds in builds with and without recordings.
    EXPECT_EQ(complete, listing.find("missing") == std::string::npos);
}

TEST(AssetsArt, EveryRegisteredPictureIsEmbedded) {
    for (const char* group : {"world", "ui"}) {
        // The manifest stands for a finished group. Without it the skip leaves the test at once,
        // before any picture is asked for, so a build without art does not fail.
        if (!std::filesystem::exists(std::filesystem::path(FARM_GEN_DIR) / group /
                                     "manifest.tsv")) {
            GTEST_SKIP() << "the " << group << " pictures are not generated in this build";
        }
    }
    test::TestServices services;
    for (const std::string& name : Assets::names()) {
        EXPECT_NO_THROW(Assets::imageSize(name)) << name;
    }
    for (std::int32_t id = 0; id < BuildingsData::TOTAL_NUM_BUILDINGS; ++id) {
        EXPECT_NO_THROW(Assets::imageSize(BuildingsData::getBuildingTextureName(id))) << id;
    }
}

// The sheets that are not registry pictures: the river's, the animated props' (on the
// registry's "prop_animation_txt") and the walking figures'; each is read once.
TEST(AssetSheets, RiverPropAndCharacterSheetsHoldTheirPieces) {
    test::TestServices services;
    const scene::TextureAtlas& river = Assets::riverSheet();
    // Equal addresses show that the sheet is kept and handed out again instead of being parsed
    // anew.
    EXPECT_EQ(&Assets::riverSheet(), &river);
    for (int piece = 1; piece <= 16; ++piece)
        EXPECT_TRUE(river.findTexture(std::to_string(piece))) << piece;

    const scene::TextureAtlas& props = Assets::animationSheet();
    // The sheet must use the registry's own texture object; a second copy of the same picture
    // would fail here.
    EXPECT_EQ(props.texture(), Assets::getTexture("prop_animation_txt"));
    for (const char* key : {"cow", "sheep", "fountain_1", "fountain_2"})
        EXPECT_GE(props.getNames(key).size(), 2u) << key;
    // The names are found by their beginning, so the base piece is among the fountain's names too.
    // It has to come last, which code that runs through the list can rely on.
    EXPECT_EQ(props.getNames("fountain_1").back(), "fountain_1_base");
    EXPECT_TRUE(props.findTexture("lake_base"));
    EXPECT_TRUE(props.findTexture("lake_1"));

    for (const char* character :
         {"abbas", "bahador", "gholam", "jafar", "ladan", "laleh", "sohrab"})
        EXPECT_FALSE(Assets::characterAtlas(character).getNames("walk_").empty()) << character;
    EXPECT_THROW(Assets::characterAtlas("nobody"), GameError);

    // --list-assets names the regions of sheets whose picture has another name.
    std::ostringstream out;
    Assets::listAssets(out, services.resources);
    // The space at the end closes the region's name, so a longer name that merely starts with 16
    // would not match.
    EXPECT_NE(out.str().find("region back_sheet_xml 16 "), std::string::npos);
    EXPECT_NE(out.str().find("region animationXml lake_base "), std::string::npos);
    EXPECT_NE(out.str().find("region char_sohrab walk_"), std::string::npos);
}

TEST(AssetSheets, PixelsAreDecodedOnceAndTexturesThatNeedThemKeepThem) {
    test::TestServices services;
    const platform::Bitmap first = Assets::getBitmap("building_garden_txt");
    const platform::Bitmap second = Assets::getBitmap("building_garden_txt");
    // Bitmaps come back as values, so this compares their contents; for the textures below it is
    // the object that must be the same.
    EXPECT_EQ(first.rgba, second.rgba);
    const auto kept = Assets::getTextureWithPixels("building_garden_txt");
    EXPECT_EQ(Assets::getTextureWithPixels("building_garden_txt"), kept);
    EXPECT_TRUE(kept->hasPixels());
    // The plain texture and the one that keeps its pixels are separate objects under one name.
    // Asking for the second must not turn the first into a texture that holds pixels.
    EXPECT_FALSE(Assets::getTexture("building_garden_txt")->hasPixels());
    EXPECT_FALSE(Assets::levelText("initial_farm.txt").empty());
    EXPECT_THROW(Assets::levelText("no_such_level.txt"), GameError);
}

// The building layer's pictures are regions of a few shared sheets, so the painter draws runs of
// them at once; by name they behave as pictures of their own.
TEST(AssetSheets, BuildingLayerPicturesShareSheetsAndKeepTheirOwnPixels) {
    test::TestServices services;
    const auto garden = Assets::getTexture("building_garden_txt");
    // A missing parent ends the test here, as the next line would otherwise pass if both pictures
    // had none.
    ASSERT_TRUE(garden->parent());
    EXPECT_EQ(Assets::getTexture("building_bridge_txt")->parent(), garden->parent());
    EXPECT_NE(Assets::getTexture("crops_papital_l3_txt")->parent(), nullptr);
    EXPECT_FALSE(Assets::getTexture("prop_chicken_icon_txt")->parent()) << "icons stay apart";
    // The size is that of the region, not of the sheet it lies on, so callers can lay it out as a
    // separate picture.
    EXPECT_EQ(Assets::imageSize("building_garden_txt"), (Point{256, 200}));

    // Cut pixels, pixel-keeping regions and the drawn region agree point for point.
    const platform::Bitmap pixels = Assets::getBitmap("prop_small_stone_1_txt");
    const auto kept = Assets::getTextureWithPixels("prop_small_stone_1_txt");
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 48);
    int opaque = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            EXPECT_EQ(kept->alphaAt(static_cast<float>(x), static_cast<float>(y)),
                      pixels.alphaAt(x, y));
            opaque += pixels.alphaAt(x, y) > 0;
        }
    }
    // The picture must have both clear and covered points, so the count lies strictly between 0
    // and 64 * 48 = 3072. With a uniform picture the comparison above would pass even if the
    // points were read from the wrong places.
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, 64 * 48);

    std::ostringstream out;
    Assets::listAssets(out, services.resources);
    EXPECT_NE(out.str().find("picture building_garden_txt 256x200\n"), std::string::npos);
}

}  // namespace
}  // namespace farm
