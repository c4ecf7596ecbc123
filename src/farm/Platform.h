#pragma once
// Build targets; the target prefixes the device identifier and is written into every save.

namespace farm {

struct Platform {
    static constexpr int ANDROID = 0;
    static constexpr int IOS = 1;
    static constexpr int WIN_TEST = 2;
    static constexpr int BAZAAR = 3;
};

}  // namespace farm
