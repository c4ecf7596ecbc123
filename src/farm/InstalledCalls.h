#pragma once
// Hooks a layer installs for the one below it: calling one that nobody installed does
// nothing, so each side runs on its own in tests and tools.

#include <functional>

namespace farm {

struct InstalledCalls {
    template <class... Args>
    static void call(const std::function<void(Args...)>& operation, Args... args) {
        if (operation)
            operation(args...);
    }
};

}  // namespace farm
