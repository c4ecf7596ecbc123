/*
 * Puts a splash on the native overlay by clearing it, setting the fill and then adding the logo if
 * its resource exists.
 */
#include "farm/display/Splash.h"

#include "platform/ImageDecoder.h"
#include "platform/Services.h"

namespace farm {

void Splash::show(std::uint32_t rgb, std::string_view logoResource) {
    auto& services = platform::services();
    services.overlay->clear();
    // Each cast keeps the low byte: 0x64B43C gives 0x64, 0xB4 and 0x3C, with full opacity.
    services.overlay->setFill({static_cast<std::uint8_t>(rgb >> 16),
                               static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
                               255});
    if (services.resources->contains(logoResource)) {
        services.overlay->setCenteredImage(
            platform::imageDecoder().decode(services.resources->get(logoResource), logoResource));
    }
}

void Splash::remove() {
    platform::services().overlay->clear();
}

}  // namespace farm
