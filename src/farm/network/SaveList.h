#pragma once
// The server's list of a device's backups: save ids, each followed by ";". Only ids that can
// name a backup get through, so nothing else ever reaches a download's query.

#include <string>
#include <string_view>
#include <vector>

namespace farm {

struct SaveList {
    static constexpr std::size_t MAX_ENTRIES = 12;
    static constexpr std::size_t MAX_DIGITS = 10;
    // Answers this short hold no backup.
    static constexpr std::size_t MAX_EMPTY_ANSWER = 2;

    // The pieces between the ";" in the server's order, the one after the last ";" dropped,
    // refused ones left out, at most MAX_ENTRIES.
    static std::vector<std::string> parse(std::string_view answer);
    // A decimal number of 1 to 10 digits without leading zeros: seconds since 1970.
    static bool isSaveId(std::string_view text);
};

}  // namespace farm
