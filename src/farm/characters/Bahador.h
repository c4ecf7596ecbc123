#pragma once
// Bahador, one of the farm's named characters.

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Bahador : public NamedCharacter<Bahador> {
  public:
    static constexpr float FPS = WALK_FPS;
    static constexpr double MOVEMENT_TIME = DEFAULT_MOVEMENT_TIME;

    Bahador() : NamedCharacter(CharactersData::BAHADOR, "bahador", FPS, MOVEMENT_TIME) {}
};

}  // namespace farm
