#pragma once
// The ids of the farm's characters, the names the quest data gives them, their single objects
// and their portraits.

#include <cstdint>
#include <string>
#include <string_view>

namespace farm {

class Character;

class CharactersData {
  public:
    static constexpr std::uint32_t ABBAS = 0;
    static constexpr std::uint32_t BAHADOR = 1;
    static constexpr std::uint32_t GHOLAM = 2;
    static constexpr std::uint32_t JAFAR = 3;
    static constexpr std::uint32_t LADAN = 4;
    static constexpr std::uint32_t LALE = 5;
    static constexpr std::uint32_t SOHRAB = 6;

    // Exact names; anything else throws "Invalid character name".
    static std::uint32_t charNameToInt(std::string_view name);
    // The named character's object, or nullptr for an unknown id; throws for `GHOLAM`, of
    // whom there is one per worker.
    static Character* getCharacterInstance(std::uint32_t id);
    // Throws "Invalid character name" for an unknown id.
    static std::string getCharacterSpeechTextureName(std::uint32_t id);

    // Forgets the named characters' objects.
    static void reset();
};

}  // namespace farm
