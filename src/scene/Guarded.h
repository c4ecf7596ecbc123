#pragma once
// The one place where handler errors are contained: a throwing listener, tween callback,
// delayed call or frame handler is reported on standard error and the loop goes on.

#include <exception>
#include <string_view>

namespace scene {

// Writes "error: <message>" to standard error.
void reportHandlerError(std::string_view message);

template <class F>
void invokeGuarded(F&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        reportHandlerError(e.what());
    } catch (...) {
        reportHandlerError("unknown exception");
    }
}

}  // namespace scene
