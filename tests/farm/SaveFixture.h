#pragma once
// A farm entered from a save file the test writes, with the writes of the save file counted.

#include <array>
#include <string>

#include "WorldFixture.h"

namespace farm::test {

class SaveFixture : public WorldFixture {
  public:
    static constexpr double NOW = 1718000000000;
    static constexpr double HOUR = 3600000;

    // Header fields 0 to 3 and the game state as a player would have them.
    static std::u16string header(std::u16string_view version = u"2", double saveTime = NOW - HOUR,
                                 double lastLog = NOW - HOUR, std::u16string_view name = u"Sara",
                                 std::u16string_view gold = u"180",
                                 std::u16string_view workers = u"1");
    static std::u16string charactersText(const std::array<bool, 6>& shown);
    // The named characters shown, in the save's order.
    static std::array<bool, 6> shownCharacters();

  protected:
    SaveFixture();

    void writeSaveFile(const std::string& ciphered);
    void writeSave(std::u16string_view plain);
    // The save file deciphered, after every queued write has landed.
    std::u16string storedSave();
    // Lets the queued writes land and their answers arrive, as a frame does.
    void settleWrites();
    // Leaves the farm and restores every start value, as a new run of the program; the storage
    // folder stays.
    void restart();
    // The quest section a new player's first save holds, from a first run left again.
    std::u16string firstQuestSection();
    static std::u16string section(std::u16string_view text, std::size_t index);

    int saveWrites = 0;
};

}  // namespace farm::test
