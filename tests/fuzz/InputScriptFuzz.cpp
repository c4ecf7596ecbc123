// The input-script parser fed any bytes: a script or its runtime_error, and every command of
// a script is found again at its frame.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto script = app::InputScript::parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script");
        std::size_t found = 0;
        for (const auto& command : script.commands())
            found += script.at(command.frame).empty() ? 0 : 1;
        if (found != script.commands().size())
            __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
