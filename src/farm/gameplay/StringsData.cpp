/*
 * Swaps a numbered mark such as {0} for a value, working on a copy.
 */
#include "farm/gameplay/StringsData.h"

#include "farm/TextCodec.h"

namespace farm {

std::u16string StringsData::fill(std::u16string_view text, int index, std::u16string_view value) {
    std::u16string placeholder(u"{");
    placeholder.append(TextCodec::ascii(std::to_string(index))).push_back(u'}');
    std::u16string out(text);
    // Searching resumes behind the inserted value, so a value containing the mark cannot loop.
    for (auto at = out.find(placeholder); at != std::u16string::npos;
         at = out.find(placeholder, at + value.size())) {
        out.replace(at, placeholder.size(), value);
    }
    return out;
}

}  // namespace farm
