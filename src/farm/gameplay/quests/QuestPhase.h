#pragma once
// A step of a quest's story: a spoken line or an errand, told apart by its kind.

#include <variant>

#include "farm/gameplay/quests/DialogPhase.h"
#include "farm/gameplay/quests/ErrandPhase.h"

namespace farm {

using QuestPhase = std::variant<DialogPhase, ErrandPhase>;

}  // namespace farm
