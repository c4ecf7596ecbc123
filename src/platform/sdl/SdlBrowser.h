#pragma once
// Opens addresses in the system's browser.

#include "platform/Device.h"

namespace platform::sdl {

class SdlBrowser final : public Browser {
  public:
    bool openUrl(std::string_view url) override;
};

}  // namespace platform::sdl
