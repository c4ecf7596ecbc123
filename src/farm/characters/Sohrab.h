#pragma once
// Sohrab, the one who answers taps from the tutorial's start.

#include <memory>

#include "farm/characters/CharactersData.h"
#include "farm/characters/NamedCharacter.h"

namespace farm {

class Sohrab : public NamedCharacter<Sohrab> {
  public:
    static constexpr float FPS = WALK_FPS;
    static constexpr double MOVEMENT_TIME = DEFAULT_MOVEMENT_TIME;

    Sohrab() : NamedCharacter(CharactersData::SOHRAB, "sohrab", FPS, MOVEMENT_TIME) {}
    static std::shared_ptr<Sohrab> create() { return built(std::make_shared<Sohrab>()); }
};

}  // namespace farm
