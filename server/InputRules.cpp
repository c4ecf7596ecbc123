/*
 * Pure checks on client text, sharing no state, so they may run on several threads at once.
 * parseSaveId also converts what it accepts, while deviceKey only converts and relies on
 * isDeviceId having passed the text first.
 */
#include "InputRules.h"

namespace server {

namespace {

// The game restores a downloaded text only when it is longer than this.
constexpr std::size_t SHORTEST_RESTORABLE = 11;

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

bool isDeviceId(std::string_view text) {
    if (text.size() != 16 || text[0] < '0' || text[0] > '3')
        return false;
    for (const char c : text) {
        if (!isLowerHex(c))
            return false;
    }
    return true;
}

std::optional<std::int64_t> parseSaveId(std::string_view text) {
    // The ten-digit cap comes before the arithmetic: the largest value is 9999999999, far inside
    // 64 bits, so the loop needs no overflow check.
    if (text.empty() || text.size() > 10 || text[0] < '1' || text[0] > '9')
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isBackupText(std::string_view text) {
    if (text.size() < SHORTEST_RESTORABLE)
        return false;
    // Example: twelve characters ending in "==" give letters 10 and fill 2, and 12 % 4 is 0, so
    // they pass; thirteen without fill leave a remainder of 1 and fail.
    std::size_t letters = text.size();
    while (letters > 0 && text[letters - 1] == '=')
        --letters;
    const std::size_t fill = text.size() - letters;
    if (fill > 2)
        return false;
    for (std::size_t i = 0; i < letters; ++i) {
        if (!isBase64Letter(text[i]))
            return false;
    }
    // Padded texts come in whole groups of four; unpadded ones never leave a lone letter.
    return fill > 0 ? text.size() % 4 == 0 : letters % 4 != 1;
}

std::int64_t deviceKey(std::string_view deviceId) {
    std::int64_t key = 0;
    for (const char c : deviceId)
        key = key * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
    return key;
}

}  // namespace server
