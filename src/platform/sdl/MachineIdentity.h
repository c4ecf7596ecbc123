#pragma once
// The device identity derived from the machine's id as app-specific ids should be: an HMAC
// keyed by the machine id over this game's own key, so the machine id itself never leaves
// the machine. Without a machine id, a random id made once and kept in the storage folder
// stands in for it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/Device.h"
#include "platform/Files.h"

namespace platform::sdl {

class MachineIdentity final : public DeviceIdentity {
  public:
    // The storage file that keeps the stand-in id.
    static constexpr std::string_view STAND_IN_FILE = "device-id";

    explicit MachineIdentity(Files& files, std::filesystem::path machineIdFile = "/etc/machine-id");

    // Lower-case hexadecimal in the 8-4-4-4-12 grouping of a version 4 UUID; a non-empty salt
    // gives another identifier of the same device.
    std::string identifier(std::string_view salt) override;

  private:
    using Id128 = std::array<std::uint8_t, 16>;
    const Id128& deviceKey();

    Files& files_;
    std::filesystem::path machineIdFile_;
    std::optional<Id128> key_;
};

}  // namespace platform::sdl
