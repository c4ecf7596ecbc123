#pragma once
// The game's named sounds (two pieces of music, eleven effects) on the one sound manager.

#include <array>
#include <string_view>

#include "platform/SoundManager.h"

namespace farm {

class Sounds {
  public:
    static constexpr std::string_view GAME_BACKGROUND_MUSIC = "game_background";
    static constexpr std::string_view MENU_BACKGROUND_MUSIC = "menu_background";
    static constexpr std::string_view LEVEKL_UP_MUSIC = "level_up";
    static constexpr std::string_view OPEN_BUILD_MENU = "open_build_menu";
    static constexpr std::string_view CLOSE_BUILD_MENU = "close_bluid_menu";
    static constexpr std::string_view BUILD_MENU_TAB_CLICK = "buildmenu_tab_click";
    static constexpr std::string_view SELECT_BUILDING_BUILD_MENU = "select_building_build_menu";
    static constexpr std::string_view PLACE_BUILDING = "place_building";
    static constexpr std::string_view FLIP = "flip";
    static constexpr std::string_view BACK = "back";
    static constexpr std::string_view PLANT_CROP = "plant_crop";
    static constexpr std::string_view HARVEST = "harvest";
    static constexpr std::string_view YIELD = "yield";

    struct Entry {
        std::string_view name;
        std::string_view asset;
    };
    // Every sound with the embedded asset it plays, in the order of registration.
    static constexpr std::array<Entry, 13> catalogue = {{
        {GAME_BACKGROUND_MUSIC, "game_snd"},
        {MENU_BACKGROUND_MUSIC, "menu_snd"},
        {LEVEKL_UP_MUSIC, "level_up_snd"},
        {OPEN_BUILD_MENU, "open_build_menu_snd"},
        {CLOSE_BUILD_MENU, "close_build_menu_snd"},
        {BUILD_MENU_TAB_CLICK, "buildmenu_tab_click_snd"},
        {SELECT_BUILDING_BUILD_MENU, "select_building_buildmenu_snd"},
        {PLACE_BUILDING, "place_building_snd"},
        {FLIP, "flip_snd"},
        {BACK, "back_snd"},
        {PLANT_CROP, "plant_crop_snd"},
        {HARVEST, "harvest_snd"},
        {YIELD, "yield_snd"},
    }};

    // The resource that holds a sound asset ("sounds/menu_snd.ogg").
    static std::string resourceName(std::string_view asset);

    static platform::SoundManager& manager();
    // Registers the thirteen sounds. A sound whose asset is missing is reported and left out:
    // the game plays on without it.
    static void init();
    // Plays an effect once at full volume, only while the sound switch is on.
    static void playEffect(std::string_view name);
};

}  // namespace farm
