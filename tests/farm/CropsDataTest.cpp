/*
 * Checks the crop table and its lookups against the catalogue file, and the rule that decides
 * whether a crop is limited. Gold and XP yields and the limits also depend on the static state in
 * GameStateHolder, so that state is reset around each test and again before flags are changed. A
 * crop's own flag switches its yields from the base to the upgraded values. The limit rule looks
 * at the level first, then at the seed, then at the gold, and the text it gives names the first
 * thing that is lacking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestServices.h"
#include "catalogue/CatalogueReader.h"
#include "farm/GameError.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/StringsData.h"

namespace farm {
namespace {

using C = CropsData;
using G = GameStateHolder;

class CropsDataTest : public ::testing::Test {
  protected:
    // Flags and progress are static and outlive a test object. The reset before a test removes
    // what earlier tests left, and the one after it keeps this test's flags from reaching others.
    void SetUp() override { test::resetGameState(); }
    void TearDown() override { test::resetGameState(); }
};

// The code's crop constants name these rows of the catalogue.
TEST_F(CropsDataTest, CropConstantsNameTheirCatalogueRows) {
    const std::pair<std::uint32_t, const char*> constants[] = {
        {C::FRANKENIA, "frankenia"},   {C::PAPITAL, "papital"},   {C::CALENDULA, "calendula"},
        {C::LILIUM, "lilium"},         {C::ROSE_R, "rose_r"},     {C::ROSE_W, "rose_w"},
        {C::VIOLET, "violet"},         {C::GERBERA, "gerbera"},   {C::HYACINTH, "hyacinth"},
        {C::NASTURCJA, "nasturcja"},   {C::CANINA, "canina"},     {C::TULIPA, "tulipa"},
        {C::HELIANTHUS, "helianthus"}, {C::ROSEMARY, "rosemary"}, {C::GERANIUM, "geranium"},
    };
    // The constant is used directly as an index, so moving a row of the table without its constant
    // would give a crop another crop's name and price.
    for (const auto& [id, stem] : constants)
        EXPECT_EQ(C::cropsData[id].stem, stem) << id;
}

// The generated table against the catalogue file it comes from, read the way the picture
// generator reads it.
TEST_F(CropsDataTest, EveryCropWithAndWithoutItsFlag) {
    // The path starts from a macro fixed at compile time, so the source tree has to be present
    // when the test runs.
    const std::vector<catalogue::CropRow> rows =
        catalogue::readCrops(std::string(FARM_SOURCE_DIR) + "/assets/catalogue/crops.tsv");
    // A different number of rows ends the test here, before ids from the file are used as indexes
    // into the table.
    ASSERT_EQ(rows.size(), std::size_t{C::NUM_CROPS});
    for (const catalogue::CropRow& e : rows) {
        const std::int32_t id = e.id;
        SCOPED_TRACE(e.stem);
        const std::string stem = e.stem;
        // The id in the row is the table index, so the order of lines in the file does not matter.
        const CropRecord& record = C::cropsData[static_cast<std::size_t>(id)];
        EXPECT_EQ(record.constant, e.constant);
        EXPECT_EQ(record.flag, e.flag);
        EXPECT_EQ(C::getCropLevelCap(id), static_cast<std::uint32_t>(e.level));
        EXPECT_EQ(C::getCropGrothTime(id), e.growthTime);
        EXPECT_EQ(C::getCropPrice(id), e.price);
        EXPECT_EQ(C::getQuestId(id), e.questTarget);
        // The mapping must work both ways. Two crops with the same quest target would fail here,
        // because a target leads back to one id only.
        EXPECT_EQ(C::QuestIdToCropId(e.questTarget), static_cast<std::uint32_t>(id));
        EXPECT_FALSE(C::getCropName(id).empty());
        EXPECT_EQ(C::getCropIconTextureName(id), "crops_" + stem + "_icon_txt");
        // Stages count from 0 in calls but from 1 in picture names: stage 0 of papital gives
        // crops_papital_l1_txt.
        for (int stage = 0; stage < 3; ++stage) {
            EXPECT_EQ(C::getCropStageTextureName(id, stage),
                      "crops_" + stem + "_l" + std::to_string(stage + 1) + "_txt");
        }
        // The data's upgraded columns and the rule agree, flag by flag.
        EXPECT_EQ(record.goldUpgraded, e.goldUpgraded);
        EXPECT_EQ(record.xpUpgraded, e.xpUpgraded);
        // The flag set for the previous row must be gone before the base yields are read.
        G::reset();
        EXPECT_EQ(C::getCropGold(id), e.gold);
        EXPECT_EQ(C::getCropXP(id), e.xp);
        G::setFlag(e.flag, true);
        EXPECT_EQ(C::getCropGold(id), e.goldUpgraded);
        EXPECT_EQ(C::getCropXP(id), e.xpUpgraded);
        // Another crop's flag changes nothing here.
        G::reset();
        // UPGRADE_TULIPA serves as the foreign flag except for the tulip itself, where it would be
        // the crop's own.
        G::setFlag(
            id == static_cast<std::int32_t>(C::TULIPA) ? "UPGRADE_PAPITAL" : "UPGRADE_TULIPA",
            true);
        EXPECT_EQ(C::getCropGold(id), e.gold);
    }
}

TEST_F(CropsDataTest, StageTexturesBeyondTheThreeGrowthStages) {
    // Papital has one stage more, number 3, whose picture name ends in l0. For ROSE_W the same
    // number throws.
    EXPECT_EQ(C::getCropStageTextureName(C::PAPITAL, 3), "crops_papital_l0_txt");
    EXPECT_EQ(C::getCropStageTextureName(C::ROSE_W, 2), "crops_rose_w_l3_txt");
    EXPECT_THROW(C::getCropStageTextureName(C::ROSE_W, 3), GameError);
    EXPECT_THROW(C::getCropStageTextureName(C::PAPITAL, 4), GameError);
}

TEST_F(CropsDataTest, IdsOutsideTheCatalogue) {
    // Valid ids run from 0 to 14, so -1 and 15 are the nearest wrong ones on either side.
    for (std::int32_t id : {-1, 15, 1000}) {
        // Bad ids are answered in two ways: the calls in this list throw, while the number lookups
        // below return 0.
        for (auto call : std::initializer_list<std::function<void()>>{
                 [id] { C::getCropLevelCap(id); }, [id] { C::getCropName(id); },
                 [id] { C::getCropIconTextureName(id); },
                 [id] { C::getCropStageTextureName(id, 0); }, [id] { C::isLimited(id); },
                 [id] { C::getLimitText(id); }}) {
            try {
                call();
                ADD_FAILURE() << id << " accepted";
            } catch (const GameError& e) {
                EXPECT_STREQ(e.what(), "INVALID_CROP_ID");
            }
        }
        EXPECT_EQ(C::getCropGrothTime(id), 0);
        EXPECT_EQ(C::getCropPrice(id), 0);
        EXPECT_EQ(C::getCropGold(id), 0);
        EXPECT_EQ(C::getCropXP(id), 0);
        EXPECT_EQ(C::getQuestId(id), 0);
    }
    for (std::int32_t quest : {-1, 15, 52}) {
        try {
            C::QuestIdToCropId(quest);
            ADD_FAILURE() << quest << " accepted";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), "Quest id is not crop.");
        }
    }
}

TEST_F(CropsDataTest, LimitsAndTextsTheSeedRuleSpeaksBeforeGold) {
    const std::u16string none;
    // The text names the level the crop needs, 7 for violet, and not the player's own level, 6.
    const std::u16string seven = StringsData::fill(StringsData::LEVEL_N_NEEDED, 0, u"7");
    struct Case {
        const char* what;
        std::uint32_t crop;
        int level, gold;
        const char* flag;
        bool limited;
        std::u16string text;
    };
    // Violet costs 40 gold, so 39 is short and 40 is enough even though nothing is left over. At
    // 39 without the seed, the seed text is expected, as the seed is checked before gold. Tulipa
    // is open with no flag set, because its flag is an upgrade and not a condition for planting.
    const Case cases[] = {
        {"violet below its level", C::VIOLET, 6, 1000, nullptr, true, seven},
        {"violet without its seed", C::VIOLET, 7, 1000, nullptr, true,
         std::u16string(StringsData::SEED_NEEDED)},
        {"violet without seed or gold", C::VIOLET, 7, 39, nullptr, true,
         std::u16string(StringsData::SEED_NEEDED)},
        {"violet with its seed, gold short", C::VIOLET, 7, 39, "SEED_VIOLET", true,
         std::u16string(StringsData::COIN_NEEDED)},
        {"violet with seed and gold", C::VIOLET, 7, 40, "SEED_VIOLET", false, none},
        {"another seed does not unlock it", C::VIOLET, 7, 40, "SEED_GERBERA", true,
         std::u16string(StringsData::SEED_NEEDED)},
        {"frankenia is free", C::FRANKENIA, 1, 0, nullptr, false, none},
        {"papital gold short", C::PAPITAL, 2, 0, nullptr, true,
         std::u16string(StringsData::COIN_NEEDED)},
        {"an upgrade is no seed", C::TULIPA, 16, 5, nullptr, false, none},
    };
    for (const Case& c : cases) {
        // Loading must also clear the flags of the case before: after the cases with SEED_VIOLET,
        // violet is expected to be locked again. The case's own flag is therefore set afterwards.
        test::loadLevel(c.level, c.gold);
        if (c.flag)
            G::setFlag(c.flag, true);
        // Both answers have to agree: the text is empty exactly in the cases where the crop is not
        // limited.
        EXPECT_EQ(C::isLimited(static_cast<std::int32_t>(c.crop)), c.limited) << c.what;
        EXPECT_EQ(C::getLimitText(static_cast<std::int32_t>(c.crop)), c.text) << c.what;
    }
}

}  // namespace
}  // namespace farm
