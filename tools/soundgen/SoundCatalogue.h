#pragma once
// Every sound the game embeds: its asset name, how it is made and how it is stored.

#include <functional>
#include <string_view>
#include <vector>

#include "Audio.h"

namespace soundgen {

struct SoundRecipe {
    std::string_view asset;
    std::function<Stereo()> render;
    int channels;  // effects that do not move between the speakers are stored as mono
    bool music;
};

const std::vector<SoundRecipe>& soundCatalogue();

}  // namespace soundgen
