/*
 * Ties a character id to its quest name and portrait through one fixed table, and to its live
 * object through a switch over the `instance` pointers kept by the named classes. The two table
 * lookups scan from the top and throw when no row matches. The object lookup owns nothing: it
 * hands out whatever pointer the class holds at that moment.
 */
#include "farm/characters/CharactersData.h"

#include <array>

#include "farm/GameError.h"
#include "farm/characters/Abbas.h"
#include "farm/characters/Bahador.h"
#include "farm/characters/Jafar.h"
#include "farm/characters/Ladan.h"
#include "farm/characters/Laleh.h"
#include "farm/characters/Sohrab.h"

namespace farm {

namespace {

struct Entry {
    std::uint32_t id;
    std::string_view name;
    std::string_view portrait;
};

// A new named character needs a row here, a case in `getCharacterInstance` and a line in `reset`.
// The spellings may differ within a row: "Lale" goes with "char_laleh_speech_txt".
constexpr auto CAST = std::to_array<Entry>({
    {CharactersData::ABBAS, "Abbas", "char_abbas_speech_txt"},
    {CharactersData::BAHADOR, "Bahador", "char_bahador_speech_txt"},
    {CharactersData::GHOLAM, "Gholam", "char_gholam_speech_txt"},
    {CharactersData::JAFAR, "Jafar", "char_jafar_speech_txt"},
    {CharactersData::LADAN, "Ladan", "char_ladan_speech_txt"},
    {CharactersData::LALE, "Lale", "char_laleh_speech_txt"},
    {CharactersData::SOHRAB, "Sohrab", "char_sohrab_speech_txt"},
});

}  // namespace

std::uint32_t CharactersData::charNameToInt(std::string_view name) {
    for (const Entry& entry : CAST)
        if (entry.name == name)
            return entry.id;
    throw GameError("Invalid character name");
}

// A known id gives nullptr too while its character has not been created or is already destroyed,
// so callers must test the result.
Character* CharactersData::getCharacterInstance(std::uint32_t id) {
    switch (id) {
        case ABBAS:
            return Abbas::instance;
        case BAHADOR:
            return Bahador::instance;
        case GHOLAM:
            throw GameError("Gholam is not singlton.");
        case JAFAR:
            return Jafar::instance;
        case LADAN:
            return Ladan::instance;
        case LALE:
            return Laleh::instance;
        case SOHRAB:
            return Sohrab::instance;
        default:
            return nullptr;
    }
}

std::string CharactersData::getCharacterSpeechTextureName(std::uint32_t id) {
    for (const Entry& entry : CAST)
        if (entry.id == id)
            return std::string(entry.portrait);
    throw GameError("Invalid character name");
}

// Clears the pointers without destroying the objects, which belong to their shared owners.
void CharactersData::reset() {
    Abbas::instance = nullptr;
    Bahador::instance = nullptr;
    Jafar::instance = nullptr;
    Ladan::instance = nullptr;
    Laleh::instance = nullptr;
    Sohrab::instance = nullptr;
}

}  // namespace farm
