/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "platform/headless/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::headless {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "golzar-XXXXXX").string();
    // Replaces the X's in place, so on success the pattern holds the folder's real name.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern + ": " +
                                 std::strerror(errno));
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform::headless
