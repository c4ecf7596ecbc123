#pragma once
// Laleh ("Lale" in the quest data), one of the farm's named characters.

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Laleh : public NamedCharacter<Laleh> {
  public:
    static constexpr float FPS = WALK_FPS;
    static constexpr double MOVEMENT_TIME = DEFAULT_MOVEMENT_TIME;

    Laleh() : NamedCharacter(CharactersData::LALE, "laleh", FPS, MOVEMENT_TIME) {}
};

}  // namespace farm
