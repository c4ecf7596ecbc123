#pragma once
// The running program as the game sees it: quitting with an exit code and the
// lifecycle and key events the loop hands over.

#include <functional>
#include <string>

namespace platform {

enum class Key { Back, Other };

// One key press; a handler that takes care of it stops the default action (the back key
// otherwise ends the program).
struct KeyPress {
    Key key = Key::Other;
    std::string name;  // the key's name, such as "Escape", "Return" or "A"
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

class Application {
  public:
    virtual ~Application() = default;
    // Ends the program after the current frame, once queued writes are finished.
    virtual void quit(int exitCode) = 0;
    virtual bool quitting() const = 0;
    virtual int exitCode() const = 0;
};

}  // namespace platform
