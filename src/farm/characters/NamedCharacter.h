#pragma once
// A character of whom the game makes exactly one object: the class remembers it in `instance`
// (`CharactersData` resets them all).

#include <cstdint>
#include <string_view>

#include "farm/characters/Character.h"

namespace farm {

template <class Self>
class NamedCharacter : public Character {
  public:
    static inline Self* instance = nullptr;

    ~NamedCharacter() override {
        if (instance == this)
            instance = nullptr;
    }

  protected:
    NamedCharacter(std::uint32_t id, std::string_view atlas, float fps,
                   double movementTime = DEFAULT_MOVEMENT_TIME)
        : Character(id, atlas, fps, movementTime) {
        instance = static_cast<Self*>(this);
    }
};

}  // namespace farm
