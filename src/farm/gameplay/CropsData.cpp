/*
 * Answers questions about crops by id and decides whether the player may plant one now. Lookups go
 * through find, which gives null for a bad id, or through checked, which turns that null into an
 * exception. Yields and planting rules also read the player's level, gold and flags from
 * GameStateHolder, so their answers change as the game goes on.
 */
#include "farm/gameplay/CropsData.h"

#include <cmath>

#include "farm/GameError.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/RecordField.h"
#include "farm/gameplay/StringsData.h"

namespace farm {

namespace {

// A seed crop uses its flag to unlock planting, so that flag must not raise its yield as well. For
// other crops a set flag turns 14 into 14 + 2.8 = 16.8, cut to 16.
std::int32_t raisedYield(const CropRecord& crop, std::int32_t base) {
    if (crop.unlockedBySeed || !GameStateHolder::getFlag(crop.flag))
        return base;
    // The fraction of the fifth that is not whole is dropped.
    return static_cast<std::int32_t>(std::trunc(base + base * 0.2));
}

}  // namespace

const CropRecord* CropsData::find(std::int32_t id) {
    if (id < 0 || id >= static_cast<std::int32_t>(NUM_CROPS))
        return nullptr;
    return &cropsData[static_cast<std::size_t>(id)];
}

const CropRecord& CropsData::checked(std::int32_t id) {
    const CropRecord* crop = find(id);
    if (crop == nullptr)
        throw GameError("INVALID_CROP_ID");
    return *crop;
}

std::uint32_t CropsData::getCropLevelCap(std::int32_t id) {
    return checked(id).level;
}

std::u16string CropsData::getCropName(std::int32_t id) {
    return std::u16string(checked(id).name);
}

std::string CropsData::getCropIconTextureName(std::int32_t id) {
    return std::string(checked(id).iconTextureName);
}

// The id is checked before the stage, so a bad id reports INVALID_CROP_ID whatever the stage is.
std::string CropsData::getCropStageTextureName(std::int32_t id, std::int32_t stage) {
    const CropRecord& crop = checked(id);
    if (stage >= 0 && stage < static_cast<std::int32_t>(crop.stageTextureNames.size()))
        return std::string(crop.stageTextureNames[static_cast<std::size_t>(stage)]);
    if (stage == 3 && id == static_cast<std::int32_t>(PAPITAL))
        return "crops_papital_l0_txt";
    throw GameError("no picture for stage " + std::to_string(stage) + " of crop " +
                    std::string(crop.stem));
}

double CropsData::getCropGrothTime(std::int32_t id) {
    return fieldOrZero(find(id), &CropRecord::growthTime);
}

std::int32_t CropsData::getCropPrice(std::int32_t id) {
    return fieldOrZero(find(id), &CropRecord::price);
}

std::int32_t CropsData::getCropGold(std::int32_t id) {
    const CropRecord* crop = find(id);
    return crop ? raisedYield(*crop, crop->gold) : 0;
}

std::int32_t CropsData::getCropXP(std::int32_t id) {
    const CropRecord* crop = find(id);
    return crop ? raisedYield(*crop, crop->xp) : 0;
}

std::int32_t CropsData::getQuestId(std::int32_t id) {
    return fieldOrZero(find(id), &CropRecord::questTarget);
}

// Scans in id order, so if two crops shared a target the lower id would win.
std::uint32_t CropsData::QuestIdToCropId(std::int32_t questId) {
    for (std::uint32_t id = 0; id < NUM_CROPS; ++id) {
        if (cropsData[id].questTarget == questId)
            return id;
    }
    throw GameError("Quest id is not crop.");
}

bool CropsData::seedMissing(const CropRecord& crop) {
    return crop.unlockedBySeed && !GameStateHolder::getFlag(crop.flag);
}

// Tests the same three conditions as getLimitText, so the two agree on whether a crop is blocked;
// a rule added to one belongs in the other too. Level or gold exactly equal to the requirement is
// enough.
bool CropsData::isLimited(std::int32_t id) {
    const CropRecord& crop = checked(id);
    return GameStateHolder::currentLevel() < crop.level ||
           GameStateHolder::currentGoldAmount() < crop.price || seedMissing(crop);
}

std::u16string CropsData::getLimitText(std::int32_t id) {
    const CropRecord& crop = checked(id);
    if (GameStateHolder::currentLevel() < crop.level) {
        return StringsData::fill(StringsData::LEVEL_N_NEEDED, 0,
                                 TextCodec::ascii(std::to_string(crop.level)));
    }
    // The seed rule speaks before the gold rule.
    if (seedMissing(crop))
        return std::u16string(StringsData::SEED_NEEDED);
    if (GameStateHolder::currentGoldAmount() < crop.price)
        return std::u16string(StringsData::COIN_NEEDED);
    return {};
}

}  // namespace farm
