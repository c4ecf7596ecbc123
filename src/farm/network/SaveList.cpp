#include "farm/network/SaveList.h"

#include <algorithm>

namespace farm {

std::vector<std::string> SaveList::parse(std::string_view answer) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    // Only pieces closed by a ";" count: the text after the last one is dropped.
    for (std::size_t end = answer.find(';');
         end != std::string_view::npos && ids.size() < MAX_ENTRIES; end = answer.find(';', start)) {
        const std::string_view piece = answer.substr(start, end - start);
        if (isSaveId(piece))
            ids.emplace_back(piece);
        start = end + 1;
    }
    return ids;
}

bool SaveList::isSaveId(std::string_view text) {
    return !text.empty() && text.size() <= MAX_DIGITS && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace farm
