// The online client's two answers fed any bytes: the backup list lets through only save ids,
// at most its bound, and a download is a whole save only when the loader takes it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "farm/SaveText.h"
#include "farm/XORcipher.h"
#include "farm/network/SaveList.h"
#include "farm/network/SaveRestore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    const auto ids = farm::SaveList::parse(answer);
    if (ids.size() > farm::SaveList::MAX_ENTRIES)
        __builtin_trap();
    for (const auto& id : ids) {
        if (!farm::SaveList::isSaveId(id) || id.size() > farm::SaveList::MAX_DIGITS)
            __builtin_trap();
    }
    if (farm::SaveRestore::isWholeSave(answer)) {
        std::string problem;
        const auto plain = farm::XORcipher::decodeStrict(answer);
        if (!plain || !farm::SaveText::parse(*plain, problem))
            __builtin_trap();
    }
    return 0;
}
