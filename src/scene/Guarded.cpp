/*
 * Writes the message to standard error and flushes it with std::endl.
 */
#include "scene/Guarded.h"

#include <iostream>

namespace scene {

void reportHandlerError(std::string_view message) {
    std::cerr << "error: " << message << std::endl;
}

}  // namespace scene
