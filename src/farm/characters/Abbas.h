#pragma once
// Abbas, the elderly one of the named characters: he walks slower than the rest.

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Abbas : public NamedCharacter<Abbas> {
  public:
    static constexpr float FPS = 13;
    static constexpr double MOVEMENT_TIME = 2.5;

    Abbas() : NamedCharacter(CharactersData::ABBAS, "abbas", FPS, MOVEMENT_TIME) {}
};

}  // namespace farm
