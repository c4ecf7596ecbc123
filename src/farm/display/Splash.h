#pragma once
// The two splash screens on the native overlay: a fill over the whole screen with a logo
// centred on it, in device pixels.

#include <cstdint>
#include <string_view>

namespace farm {

class Splash {
  public:
    // A logo that is not embedded leaves the fill alone on screen.
    static void show(std::uint32_t rgb, std::string_view logoResource);
    static void remove();
};

// Shown by the entry object from launch until the root game object exists.
struct BootSplash {
    static constexpr std::uint32_t COLOR = 0x000000;
    static constexpr std::string_view LOGO = "ui/splash_boot_logo.png";
    static void show() { Splash::show(COLOR, LOGO); }
};

// Shown for two seconds while the main menu is built beneath it.
struct LogoSplash {
    static constexpr std::uint32_t COLOR = 0x64B43C;
    static constexpr std::string_view LOGO = "ui/splash_logo.png";
    static constexpr float SECONDS = 2;
    static void show() { Splash::show(COLOR, LOGO); }
};

}  // namespace farm
