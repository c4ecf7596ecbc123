// The command-line parser fed any arguments (the input split at NUL bytes): options or
// invalid_argument, nothing else.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    while (!input.empty()) {
        const auto end = input.find('\0');
        args.push_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    try {
        app::CommandLine::parse(args);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
