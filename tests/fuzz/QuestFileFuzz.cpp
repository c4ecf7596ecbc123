// The quest file reader fed any bytes: it answers quests or the game's error, nothing else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "farm/GameError.h"
#include "farm/gameplay/quests/QuestFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        farm::QuestFileReader::read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const farm::GameError&) {
    }
    return 0;
}
