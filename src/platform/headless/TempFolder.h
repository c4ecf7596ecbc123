#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes away: the storage folder of tests and of headless runs without --data-dir.

#include <filesystem>

namespace platform::headless {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace platform::headless
