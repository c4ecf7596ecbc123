#pragma once
// A character of whom the game makes exactly one object: the class remembers it in `instance`
// (`CharactersData` resets them all).

#include <cstdint>
#include <memory>
#include <string_view>

#include "farm/characters/Character.h"

namespace farm {

template <class Self>
class NamedCharacter : public Character {
  public:
    static inline Self* instance = nullptr;

    // The one object, remembered once it is wholly built.
    static std::shared_ptr<Self> create() {
        auto character = built(std::make_shared<Self>());
        instance = character.get();
        return character;
    }

    ~NamedCharacter() override {
        // By address: the derived part is already gone, so no cast to it.
        if (static_cast<const void*>(instance) == static_cast<const void*>(this))
            instance = nullptr;
    }

  protected:
    NamedCharacter(std::uint32_t id, std::string_view atlas, float fps,
                   double movementTime = DEFAULT_MOVEMENT_TIME)
        : Character(id, atlas, fps, movementTime) {}
};

}  // namespace farm
