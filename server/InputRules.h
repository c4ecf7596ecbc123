#pragma once
// The forms a device id, a save id and a backed-up save may take. Everything a client sends
// passes these before it reaches storage; none of it is ever used as a path.

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

// Sixteen lower-case hex digits, the first 0 to 3, so that the id also fits 62 bits.
bool isDeviceId(std::string_view text);

// The id as a number: 1 to 10 decimal digits without a leading zero.
std::optional<std::int64_t> parseSaveId(std::string_view text);

// Standard Base64 on one line, "=" fill only at its end. Longer than the shortest text the
// game would restore, so an answered backup can always be restored.
bool isBackupText(std::string_view text);

// The advisory-lock key of a device: its id read as a 62-bit number.
std::int64_t deviceKey(std::string_view deviceId);

}  // namespace server
