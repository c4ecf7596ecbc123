#pragma once
// The body of a backup upload, laid out byte for byte as the server reads it, and the one
// boundary every upload of a run uses.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace farm {

class UploadPostHelper {
  public:
    static constexpr std::size_t BOUNDARY_LENGTH = 32;
    // Names and values in UTF-8.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Letters "a" to "y" drawn at the first call of a run, the same text after it.
    static const std::string& getBoundary();
    // The field "Filename" with `fileName` comes first, then `fields` in their order, the file
    // part and the closing field; nothing follows the final "--".
    static std::string getPostData(std::string_view fileName, std::string_view fileBytes,
                                   const Fields& fields = {});

    static void reset();

  private:
    static std::string boundary_;
};

}  // namespace farm
