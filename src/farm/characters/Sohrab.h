#pragma once
// Sohrab, the one who answers taps from the tutorial's start.

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Sohrab : public NamedCharacter<Sohrab> {
  public:
    static constexpr float FPS = WALK_FPS;
    static constexpr double MOVEMENT_TIME = DEFAULT_MOVEMENT_TIME;

    Sohrab() : NamedCharacter(CharactersData::SOHRAB, "sohrab", FPS, MOVEMENT_TIME) {}
};

}  // namespace farm
