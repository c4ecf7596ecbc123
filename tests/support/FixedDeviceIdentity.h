#pragma once
// A device identity for tests: the same text on every machine, whatever the salt.

#include <string>

#include "platform/Device.h"

namespace test_support {

class FixedDeviceIdentity final : public platform::DeviceIdentity {
  public:
    explicit FixedDeviceIdentity(std::string id = "5c2f0e3a-7d41-4b8e-9a06-1f3b2c4d5e6f")
        : id_(std::move(id)) {}
    std::string identifier(std::string_view) override { return id_; }

  private:
    std::string id_;
};

}  // namespace test_support
