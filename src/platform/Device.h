#pragma once
// Small device services: clock, random numbers, identifier, browser.

#include <string>
#include <string_view>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual double nowMs() const = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    // Uniform in [0, 1).
    virtual double next() = 0;
};

class DeviceIdentity {
  public:
    virtual ~DeviceIdentity() = default;
    // An application-specific identifier; the machine's own id never leaves the machine.
    virtual std::string identifier(std::string_view salt) = 0;
};

class Browser {
  public:
    virtual ~Browser() = default;
    virtual bool openUrl(std::string_view url) = 0;
};

}  // namespace platform
