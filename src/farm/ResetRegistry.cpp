#include "farm/ResetRegistry.h"

#include <array>

#include "Assets.h"
#include "farm/FarmGame.h"
#include "farm/SaveData.h"
#include "farm/Utils.h"
#include "farm/WorldCallbacks.h"
#include "farm/XORcipher.h"
#include "farm/characters/CharactersData.h"
#include "farm/display/AlphaMask.h"
#include "farm/gameplay/BuildingsData.h"
#include "farm/gameplay/GameStateHolder.h"
#include "farm/gameplay/quests/QuestManger.h"
#include "farm/hud/FullscreenDialog.h"
#include "farm/hud/HUD.h"
#include "farm/hud/HudCallbacks.h"
#include "farm/hud/HudPanels.h"
#include "farm/hud/RootTouchLock.h"
#include "farm/hud/mainmenu/MainMenu.h"
#include "farm/hud/mainmenu/OnlineHooks.h"
#include "farm/network/SaveRestore.h"
#include "farm/network/UploadPostHelper.h"

// The name comes from the same token as the function, so the two cannot disagree.
#define FARM_RESET(Class) ResetRegistry::Entry(#Class, &Class::reset)

namespace farm {

namespace {

// One entry a line, so that adding a class is a one-line change.
// clang-format off
const auto REGISTERED = std::to_array<ResetRegistry::Entry>({
    FARM_RESET(GameStateHolder),
    FARM_RESET(QuestManger),
    FARM_RESET(BuildingsData),
    FARM_RESET(SaveData),
    FARM_RESET(SaveRestore),
    FARM_RESET(UploadPostHelper),
    FARM_RESET(XORcipher),
    FARM_RESET(Utils),
    FARM_RESET(FarmGame),
    FARM_RESET(WorldCallbacks),
    FARM_RESET(CharactersData),
    FARM_RESET(HUD),
    FARM_RESET(HudPanels),
    FARM_RESET(HudCallbacks),
    FARM_RESET(FullscreenDialog),
    FARM_RESET(RootTouchLock),
    FARM_RESET(MainMenu),
    FARM_RESET(OnlineHooks),
    FARM_RESET(AlphaMask),
    FARM_RESET(Assets),
});
// clang-format on

}  // namespace

std::span<const ResetRegistry::Entry> ResetRegistry::entries() {
    return REGISTERED;
}

void ResetRegistry::resetAll() {
    for (const Entry& entry : REGISTERED)
        entry.reset();
}

}  // namespace farm
