#pragma once
// The quests the game makes itself: random quests for Sohrab once his story quests run out,
// and the HQ quest, a three-crop order with a deadline. Both as made fresh and as rebuilt
// from a save, which keeps only their ids, targets and counts.

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "farm/gameplay/quests/Quest.h"

namespace farm {

struct GeneratedQuests {
    // (target, count) of one errand.
    using Errand = std::pair<std::uint32_t, std::uint32_t>;

    // Draws the count, the template and the crop, in that order.
    static Quest makeRandomQuest(std::uint32_t level);
    // None when the id names no template or the target is not a crop.
    static std::optional<Quest> rebuildRandomQuest(std::int32_t id, Errand errand);

    // Open for `HQ_QUEST_DEADLINE_HOURS` from `now` (milliseconds since 1970).
    static Quest makeHqQuest(std::uint32_t level, double now);
    // None when a target is not a crop.
    static std::optional<Quest> rebuildHqQuest(std::int32_t id, double deadline,
                                               const std::array<Errand, 3>& errands);
};

}  // namespace farm
