#pragma once
// A browser for tests: keeps the addresses it was asked to open.

#include <string>
#include <vector>

#include "platform/Device.h"

namespace test_support {

class RecordingBrowser final : public platform::Browser {
  public:
    bool openUrl(std::string_view url) override {
        opened_.emplace_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace test_support
