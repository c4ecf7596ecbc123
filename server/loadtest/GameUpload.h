#pragma once
// The game's backup upload byte for byte as the client lays it out, for the tests and the
// load run to send exactly what a phone sends.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

using Fields = std::vector<std::pair<std::string, std::string>>;

// 32 letters from "a" to "y", as the client makes them, from a seeded generator.
std::string clientBoundary(std::uint32_t seed);

// The body: each text field, then the file part "uploaded_file" ending with two line ends,
// then "Upload" = "Submit Query", then "--" boundary "--" with no line end after it.
std::string clientBody(const std::string& boundary, const Fields& fields,
                       const std::string& fileName, const std::string& fileBytes);

// The fields of a backup: "Filename", "device_id" and, when given, "log_data".
Fields backupFields(const std::string& deviceId, const std::optional<std::string>& log = {});

}  // namespace server
