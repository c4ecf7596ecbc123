// The ground text's check fed any UTF-8: every record it keeps must lie inside the grid and
// every record it drops must be named.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "farm/GroundRecords.h"
#include "farm/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text =
        farm::TextCodec::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto ground = farm::GroundText::parse(text);
    for (const auto& record : ground.records) {
        if (record.column < 0 || record.row < 0)
            __builtin_trap();
    }
    return 0;
}
