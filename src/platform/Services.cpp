/*
 * Keeps one program-wide copy of the service pointers, without owning what they point to;
 * installing again replaces the whole set.
 */
#include "platform/Services.h"

#include <optional>
#include <stdexcept>

namespace platform {

namespace {
std::optional<Services> installed;
}

Services& services() {
    if (!installed)
        throw std::logic_error("platform services used before they were installed");
    return *installed;
}

void installServices(const Services& s) {
    installed = s;
}
void uninstallServices() {
    installed.reset();
}

}  // namespace platform
