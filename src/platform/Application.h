#pragma once
// The running program as the game sees it: quitting with an exit code and the
// lifecycle and key events the loop hands over.

#include <functional>

namespace platform {

enum class Key { Back, Other };

class Application {
public:
    virtual ~Application() = default;
    // Ends the program after the current frame, once queued writes are finished.
    virtual void quit(int exitCode) = 0;
    virtual bool quitting() const = 0;
    virtual int exitCode() const = 0;
};

}  // namespace platform
