/*
 * Builds the quests that come from no file: a one-crop random order and a three-crop order with a
 * deadline. The make functions draw crops and counts, the rebuild functions take them from the
 * caller, and both then go through the same builder, so cue and XP follow one formula. Generated
 * quests hold errands and no dialogue phases, which leaves the cue as their whole conversation.
 * They start with `dialogSeen` false, so nothing counts towards them until the player has heard
 * the cue.
 */
#include "farm/gameplay/quests/GeneratedQuests.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "farm/TextCodec.h"
#include "farm/Utils.h"
#include "farm/gameplay/CropsData.h"
#include "farm/gameplay/GameplayConsts.h"
#include "farm/gameplay/StringsData.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "platform/Services.h"

namespace farm {

namespace {

constexpr double MS_PER_HOUR = 3600000;

double draw() {
    return platform::services().random->next();
}

std::u16string decimal(std::uint32_t value) {
    return TextCodec::ascii(std::to_string(value));
}

bool isCropTarget(std::uint32_t target) {
    return target < CropsData::NUM_CROPS;
}

Quest givenBySohrab(std::int32_t id) {
    Quest quest;
    quest.charater = QuestManger::SOHRAB;
    quest.id = id;
    return quest;
}

// Errands store quest target ids, not crop ids, so the crop is translated here; the rebuild
// functions translate back.
void addHarvest(Quest& quest, std::uint32_t crop, std::uint32_t count) {
    const auto target =
        static_cast<std::uint32_t>(CropsData::getQuestId(static_cast<std::int32_t>(crop)));
    quest.phases.emplace_back(ErrandPhase{count, false, target});
}

std::u16string randomCue(std::int32_t id, std::uint32_t crop, std::u16string_view countText) {
    // Ids count down from -1 while the templates count up from 0: id -1 takes template 0, id -5
    // template 4.
    const auto pattern = QuestManger::randomQuestDialogTemplate[static_cast<std::size_t>(-id - 1)];
    return StringsData::fill(StringsData::fill(pattern, 0, CropsData::getCropName(crop)), 1,
                             countText);
}

Quest randomQuest(std::int32_t id, std::uint32_t crop, std::uint32_t count,
                  std::u16string_view countText) {
    Quest quest = givenBySohrab(id);
    quest.isRandomQuest = true;
    // A third of the crops' worth, rounded up: 4 crops of 5 XP give 20 / 3, so 7.
    quest.xp = std::ceil(count * static_cast<double>(CropsData::getCropXP(crop)) / 3);
    quest.dialogCue = randomCue(id, crop, countText);
    addHarvest(quest, crop, count);
    return quest;
}

// Crops a random quest may ask for at a level: none whose seed costs rainbows, the lily from
// level 10 only.
std::vector<std::uint32_t> randomCandidates(std::uint32_t level) {
    std::vector<std::uint32_t> crops;
    for (std::uint32_t crop = 0; crop < CropsData::NUM_CROPS; ++crop) {
        const bool rainbowSeed =
            crop == CropsData::VIOLET || crop == CropsData::ROSE_W || crop == CropsData::GERBERA;
        if (rainbowSeed || (crop == CropsData::LILIUM && level < 10))
            continue;
        if (CropsData::getCropLevelCap(static_cast<std::int32_t>(crop)) <= level)
            crops.push_back(crop);
    }
    return crops;
}

Quest hqQuest(std::int32_t id, double deadline, const std::array<std::uint32_t, 3>& crops,
              const std::array<std::uint32_t, 3>& counts) {
    Quest quest = givenBySohrab(id);
    quest.deadline = deadline;
    std::u16string cue(QuestManger::HqQuestDialogTemplate);
    // Wide enough for any count a damaged save may hold.
    std::int64_t xpSum = 0;
    // Crop i fills placeholders 2i and 2i + 1 with its name and count, so the third crop uses {4}
    // and {5}.
    for (std::size_t i = 0; i < crops.size(); ++i) {
        const auto crop = static_cast<std::int32_t>(crops[i]);
        xpSum += std::int64_t{counts[i]} * CropsData::getCropXP(crop);
        cue = StringsData::fill(cue, static_cast<int>(2 * i), CropsData::getCropName(crop));
        cue = StringsData::fill(cue, static_cast<int>(2 * i + 1), decimal(counts[i]));
        addHarvest(quest, crops[i], counts[i]);
    }
    // Integer division rounds down, unlike the random quest: a sum of 47 pays 15.
    quest.xp = xpSum / 3;
    quest.dialogCue = std::move(cue);
    return quest;
}

}  // namespace

Quest GeneratedQuests::makeRandomQuest(std::uint32_t level) {
    // For a draw in [0, 1) this gives 1 to 2 * level: level 3 and a draw of 0.5 give 4. The draws
    // stand in separate statements, which fixes their order.
    const auto count = static_cast<std::uint32_t>(draw() * 2 * level + 1);
    const auto id = -static_cast<std::int32_t>(5 * draw() + 1);
    const auto candidates = randomCandidates(level);
    // The upper bound keeps the index inside the list even if a draw came out as exactly 1.
    const auto pick =
        std::min(static_cast<std::size_t>(draw() * candidates.size()), candidates.size() - 1);
    const std::uint32_t crop = candidates[pick];
    const std::u16string countText = count > 1 ? u" IU " + decimal(count) : decimal(count);
    Quest quest = randomQuest(id, crop, count, countText);
    // The minimum is applied to fresh quests here and not in `randomQuest`, so a rebuilt quest has
    // the plain formula's XP.
    quest.xp = std::max(quest.xp, QuestManger::RANDOM_QUEST_MIN_XP);
    return quest;
}

std::optional<Quest> GeneratedQuests::rebuildRandomQuest(std::int32_t id, Errand errand) {
    const auto templates = static_cast<std::int32_t>(QuestManger::randomQuestDialogTemplate.size());
    // The id is checked before it becomes a template index, and the target before it is translated
    // to a crop.
    if (id > -1 || id < -templates || !isCropTarget(errand.first))
        return std::nullopt;
    const std::uint32_t crop = CropsData::QuestIdToCropId(static_cast<std::int32_t>(errand.first));
    return randomQuest(id, crop, errand.second, decimal(errand.second));
}

Quest GeneratedQuests::makeHqQuest(std::uint32_t level, double now) {
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t crop = 0; crop < CropsData::NUM_CROPS; ++crop) {
        // Growth time alone decides which crops qualify; the player's level affects only the
        // counts.
        if (CropsData::getCropGrothTime(static_cast<std::int32_t>(crop)) >=
            QuestManger::HQ_MIN_GROWTH_SECONDS)
            candidates.push_back(crop);
    }
    // Taking the first three of a shuffled list gives three different crops. `at` throws if fewer
    // than three qualify.
    Utils::shuffleArray(candidates);
    std::array<std::uint32_t, 3> crops{};
    std::array<std::uint32_t, 3> counts{};
    for (std::size_t i = 0; i < crops.size(); ++i) {
        crops[i] = candidates.at(i);
        // Between level and 2 * level for a draw in [0, 1): level 5 and a draw of 0.5 give 5 + 3 =
        // 8.
        counts[i] = level + static_cast<std::uint32_t>(std::ceil(draw() * level));
    }
    const double deadline = now + GameplayConsts::HQ_QUEST_DEADLINE_HOURS * MS_PER_HOUR;
    return hqQuest(QuestManger::HQ_QUEST_ID, deadline, crops, counts);
}

// The id and deadline are taken over unchanged, so an order already marked as completed stays so.
std::optional<Quest> GeneratedQuests::rebuildHqQuest(std::int32_t id, double deadline,
                                                     const std::array<Errand, 3>& errands) {
    std::array<std::uint32_t, 3> crops{};
    std::array<std::uint32_t, 3> counts{};
    for (std::size_t i = 0; i < errands.size(); ++i) {
        if (!isCropTarget(errands[i].first))
            return std::nullopt;
        crops[i] = CropsData::QuestIdToCropId(static_cast<std::int32_t>(errands[i].first));
        counts[i] = errands[i].second;
    }
    return hqQuest(id, deadline, crops, counts);
}

}  // namespace farm
