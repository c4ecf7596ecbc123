#pragma once
// Read-only data looked up by name: the files embedded in the program, or a folder of
// generated files for tools and tests.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace text {

using Bytes = std::span<const std::uint8_t>;

class Resources {
  public:
    struct Entry {
        std::string_view name;
        struct Range {
            const unsigned char* begin;
            const unsigned char* end;
        } range;
    };

    Resources() = default;
    // The embedded table: names and the linked ranges of their bytes.
    Resources(std::initializer_list<Entry> entries);

    // Every file listed in the manifest.tsv files of the groups below `genDir`.
    static Resources fromGeneratedDir(const std::filesystem::path& genDir);

    bool contains(std::string_view name) const;
    // The bytes of a resource; throws std::runtime_error naming a missing one.
    Bytes get(std::string_view name) const;
    std::string text(std::string_view name) const;
    // Names in sorted order, optionally only those starting with `prefix`.
    std::vector<std::string> names(std::string_view prefix = {}) const;

    void add(std::string name, std::vector<std::uint8_t> bytes);

  private:
    std::map<std::string, Bytes, std::less<>> byName_;
    std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> owned_;
};

// Defined by the farm_assets library; only programs that link it may call this.
const Resources& embeddedResources();

}  // namespace text
