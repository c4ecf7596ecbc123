// The server's upload checks fed any parts: the input is parts split at "\n--\n", each its
// name line, file name line and content (handed over in two pieces, as the multipart reader
// may). An accepted backup must hold only what the input rules allow.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "InputRules.h"
#include "UploadForm.h"

namespace {

constexpr std::string_view PART_BREAK = "\n--\n";

std::string_view line(std::string_view& text) {
    const auto end = text.find('\n');
    const auto first = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return first;
}

void feedPart(server::UploadForm& form, std::string_view part) {
    const auto name = line(part);
    const auto filename = line(part);
    form.beginPart(std::string(name), std::string(filename));
    const auto half = part.size() / 2;
    form.addContent(part.substr(0, half));
    form.addContent(part.substr(half));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    server::isDeviceId(input);
    server::parseSaveId(input);
    server::isBackupText(input);

    server::UploadForm form(4096, 512);
    while (!input.empty()) {
        const auto end = input.find(PART_BREAK);
        feedPart(form, input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view()
                                              : input.substr(end + PART_BREAK.size());
    }
    const auto result = form.finish();
    if (const auto* backup = std::get_if<server::Backup>(&result)) {
        if (!server::isDeviceId(backup->deviceId) || !server::isBackupText(backup->saveText) ||
            backup->saveText.size() > 4096 || (backup->logText && backup->logText->size() > 512))
            __builtin_trap();
        server::deviceKey(backup->deviceId);
    } else if (const auto& refusal = std::get<server::Refusal>(result);
               refusal.status != 400 && refusal.status != 413) {
        __builtin_trap();
    }
    return 0;
}
