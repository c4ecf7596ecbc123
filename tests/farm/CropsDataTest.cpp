#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "TestServices.h"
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
    void SetUp() override { test::resetGameState(); }
    void TearDown() override { test::resetGameState(); }
};

struct ExpectedCrop {
    std::uint32_t id;
    const char* stem;
    std::uint32_t level;
    double growth;
    std::int32_t price, gold, goldUp, xp, xpUp, quest;
    const char* flag;
};

// clang-format off
const ExpectedCrop CROPS[] = {
    {C::FRANKENIA, "frankenia", 1, 30, 0, 1, 1, 1, 1, 0, "UPGRADE_FRANKENIA"},
    {C::PAPITAL, "papital", 2, 300, 1, 4, 4, 8, 9, 1, "UPGRADE_PAPITAL"},
    {C::CALENDULA, "calendula", 3, 3600, 3, 12, 14, 45, 54, 5, "UPGRADE_CALENDULA"},
    {C::LILIUM, "lilium", 4, 18000, 6, 24, 28, 90, 108, 14, "UPGRADE_LILIUM"},
    {C::ROSE_R, "rose_r", 5, 64800, 12, 48, 57, 180, 216, 13, "UPGRADE_RED_ROSE"},
    {C::ROSE_W, "rose_w", 7, 1800, 50, 40, 40, 110, 110, 3, "SEED_WHITE_ROSE"},
    {C::VIOLET, "violet", 7, 7200, 40, 30, 30, 100, 100, 6, "SEED_VIOLET"},
    {C::GERBERA, "gerbera", 7, 28800, 10, 150, 150, 50, 50, 10, "SEED_GERBERA"},
    {C::HYACINTH, "hyacinth", 10, 86400, 10, 40, 48, 150, 180, 9, "UPGRADE_HYACINTH"},
    {C::NASTURCJA, "nasturcja", 12, 32400, 8, 32, 38, 120, 144, 11, "UPGRADE_NASTURCJA"},
    {C::CANINA, "canina", 13, 43200, 8, 32, 38, 120, 144, 12, "UPGRADE_CANINA"},
    {C::TULIPA, "tulipa", 16, 10800, 5, 20, 24, 75, 90, 7, "UPGRADE_TULIPA"},
    {C::HELIANTHUS, "helianthus", 19, 900, 5, 7, 8, 25, 30, 2, "UPGRADE_HELIANTHUS"},
    {C::ROSEMARY, "rosemary", 18, 2700, 8, 10, 12, 60, 72, 4, "UPGRADE_ROSEMARY"},
    {C::GERANIUM, "geranium", 19, 14400, 8, 30, 36, 90, 108, 8, "UPGRADE_GERANIUM"},
};
// clang-format on

TEST_F(CropsDataTest, EveryCropWithAndWithoutItsFlag) {
    for (const ExpectedCrop& e : CROPS) {
        const auto id = static_cast<std::int32_t>(e.id);
        SCOPED_TRACE(e.stem);
        const std::string stem = e.stem;
        EXPECT_EQ(C::getCropLevelCap(id), e.level);
        EXPECT_EQ(C::getCropGrothTime(id), e.growth);
        EXPECT_EQ(C::getCropPrice(id), e.price);
        EXPECT_EQ(C::getQuestId(id), e.quest);
        EXPECT_EQ(C::QuestIdToCropId(e.quest), e.id);
        EXPECT_FALSE(C::getCropName(id).empty());
        EXPECT_EQ(C::getCropIconTextureName(id), "crops_" + stem + "_icon_txt");
        for (int stage = 0; stage < 3; ++stage) {
            EXPECT_EQ(C::getCropStageTextureName(id, stage),
                      "crops_" + stem + "_l" + std::to_string(stage + 1) + "_txt");
        }
        // The data's upgraded columns and the rule agree, flag by flag.
        EXPECT_EQ(C::cropsData[e.id].goldUpgraded, e.goldUp);
        EXPECT_EQ(C::cropsData[e.id].xpUpgraded, e.xpUp);
        G::reset();
        EXPECT_EQ(C::getCropGold(id), e.gold);
        EXPECT_EQ(C::getCropXP(id), e.xp);
        G::setFlag(e.flag, true);
        EXPECT_EQ(C::getCropGold(id), e.goldUp);
        EXPECT_EQ(C::getCropXP(id), e.xpUp);
        // Another crop's flag changes nothing here.
        G::reset();
        G::setFlag(e.id == C::TULIPA ? "UPGRADE_PAPITAL" : "UPGRADE_TULIPA", true);
        EXPECT_EQ(C::getCropGold(id), e.gold);
    }
}

TEST_F(CropsDataTest, StageTexturesBeyondTheThreeGrowthStages) {
    EXPECT_EQ(C::getCropStageTextureName(C::PAPITAL, 3), "crops_papital_l0_txt");
    EXPECT_EQ(C::getCropStageTextureName(C::ROSE_W, 2), "crops_rose_w_l3_txt");
    EXPECT_THROW(C::getCropStageTextureName(C::ROSE_W, 3), GameError);
    EXPECT_THROW(C::getCropStageTextureName(C::PAPITAL, 4), GameError);
}

TEST_F(CropsDataTest, IdsOutsideTheCatalogue) {
    for (std::int32_t id : {-1, 15, 1000}) {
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
    const std::u16string seven = StringsData::fill(StringsData::LEVEL_N_NEEDED, 0, u"7");
    struct Case {
        const char* what;
        std::uint32_t crop;
        int level, gold;
        const char* flag;
        bool limited;
        std::u16string text;
    };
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
        test::loadLevel(c.level, c.gold);
        if (c.flag)
            G::setFlag(c.flag, true);
        EXPECT_EQ(C::isLimited(static_cast<std::int32_t>(c.crop)), c.limited) << c.what;
        EXPECT_EQ(C::getLimitText(static_cast<std::int32_t>(c.crop)), c.text) << c.what;
    }
}

}  // namespace
}  // namespace farm
