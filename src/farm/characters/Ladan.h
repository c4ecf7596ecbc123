#pragma once
// Ladan, one of the farm's named characters.

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Ladan : public NamedCharacter<Ladan> {
  public:
    static constexpr float FPS = WALK_FPS;
    static constexpr double MOVEMENT_TIME = DEFAULT_MOVEMENT_TIME;

    Ladan() : NamedCharacter(CharactersData::LADAN, "ladan", FPS, MOVEMENT_TIME) {}
};

}  // namespace farm
