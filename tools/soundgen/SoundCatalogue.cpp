/*
 * Lists the game's sounds as recipes, each pairing an asset name with the function that renders
 * it; nothing is rendered until a recipe's function is called.
 */
#include "SoundCatalogue.h"

#include "Effects.h"
#include "Themes.h"

namespace soundgen {

const std::vector<SoundRecipe>& soundCatalogue() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<SoundRecipe> recipes{
        {"game_snd", farmTheme, 2, true},
        {"menu_snd", menuTheme, 2, true},
        {"level_up_snd", levelUpFanfare, 2, false},
        {"open_build_menu_snd", openBuildMenu, 2, false},
        {"close_build_menu_snd", closeBuildMenu, 2, false},
        {"buildmenu_tab_click_snd", tabClick, 1, false},
        {"select_building_buildmenu_snd", selectBlip, 2, false},
        {"place_building_snd", placeBuilding, 2, false},
        {"flip_snd", flipSwish, 2, false},
        {"back_snd", backBlip, 1, false},
        {"plant_crop_snd", plantCrop, 2, false},
        {"harvest_snd", harvestRustle, 2, false},
        {"yield_snd", yieldCoins, 2, false},
    };
    return recipes;
}

}  // namespace soundgen
