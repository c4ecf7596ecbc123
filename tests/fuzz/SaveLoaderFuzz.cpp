// The save loader's checks fed anything: a first byte with its low bit clear takes the rest as
// the stored file (ciphered), set as the deciphered text in UTF-8. Whatever passes the
// structure check goes through the ground's record check and the game state's reader, whose
// text must then read back to itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "farm/GroundRecords.h"
#include "farm/SaveText.h"
#include "farm/TextCodec.h"
#include "farm/XORcipher.h"
#include "farm/gameplay/GameStateHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::optional<std::u16string> plain;
    if ((data[0] & 1) != 0) {
        plain = farm::TextCodec::fromUtf8(bytes);
    } else {
        // The forgiving decoder of the maintenance tools must take anything too.
        farm::XORcipher::decode(bytes);
        plain = farm::XORcipher::decodeStrict(bytes);
    }
    if (!plain)
        return 0;
    std::string problem;
    const auto save = farm::SaveText::parse(*plain, problem);
    if (!save)
        return 0;
    farm::GroundText::parse(save->sections[1]);

    farm::GameStateHolder::reset();
    farm::GameStateHolder::loadFromString(save->gameStateFields(), 0);
    const std::u16string first = farm::GameStateHolder::getSaveString();
    farm::GameStateHolder::reset();
    farm::GameStateHolder::loadFromString(first, 0);
    if (farm::GameStateHolder::getSaveString() != first)
        __builtin_trap();
    return 0;
}
