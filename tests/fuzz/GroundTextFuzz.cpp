// The ground text's check fed any UTF-8: every record it keeps must have its whole footprint
// inside the grid, since the ground indexes its cells with it unchecked.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "farm/Ground.h"
#include "farm/GroundRecords.h"
#include "farm/TextCodec.h"
#include "farm/gameplay/BuildingsData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text =
        farm::TextCodec::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto ground = farm::GroundText::parse(text);
    for (const auto& record : ground.records) {
        const auto footprint = farm::BuildingsData::getBuildingSize(record.typeId);
        if (!farm::Ground::insideGrid(record.column, record.row) ||
            !farm::Ground::insideGrid(record.column - static_cast<std::int32_t>(footprint.x) + 1,
                                      record.row - static_cast<std::int32_t>(footprint.y) + 1))
            __builtin_trap();
    }
    return 0;
}
