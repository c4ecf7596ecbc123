#pragma once
// Jafar, one of the farm's named characters.

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Jafar : public NamedCharacter<Jafar> {
  public:
    static constexpr float FPS = WALK_FPS;
    static constexpr double MOVEMENT_TIME = DEFAULT_MOVEMENT_TIME;

    Jafar() : NamedCharacter(CharactersData::JAFAR, "jafar", FPS, MOVEMENT_TIME) {}
};

}  // namespace farm
