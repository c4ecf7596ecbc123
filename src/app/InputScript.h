#pragma once
// A scripted input file for repeatable runs: commands placed on frame numbers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace app {

class InputScript {
  public:
    struct Command {
        enum class Kind { Touch, Back, Key, Text, Wheel, Clock, Screenshot, Scene, Quit };
        int frame = 0;
        Kind kind = Kind::Back;
        int line = 0;
        platform::PointerAction action = platform::PointerAction::Down;  // Touch
        std::int64_t id = 0;                                             // Touch
        float x = 0, y = 0;                                              // Touch, Wheel
        // The share of the visible height y counts from: 0 (top), 0.5 (middle), 1 (bottom) or
        // any P%, so one script reaches anchored elements on every screen shape.
        float yShare = 0;  // Touch, Wheel
        // Not 0: x and y were given on a screen this tall, for content that scales with the
        // screen's height about its top middle (480, 0).
        float scaledFrom = 0;  // Touch, Wheel
        float delta = 0;       // Wheel
        double ms = 0;         // Clock
        std::string text;      // Key (name), Text (UTF-8), Screenshot and Scene (file)
        int code = 0;          // Quit

        // The position in root units on a stage `maxY` tall.
        float rootX(float maxY) const;
        float rootY(float maxY) const;
    };

    // Larger files are refused: a script is a few lines typed by hand or by a test.
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    InputScript() = default;
    // Throws std::runtime_error "<source>:<line>: <what is wrong>".
    static InputScript parse(std::string_view text, std::string_view source);
    // Throws std::runtime_error naming the file when it is missing, not a regular file or
    // larger than MAX_BYTES.
    static InputScript load(const std::filesystem::path& file);

    // The commands of one frame, in file order.
    std::vector<const Command*> at(int frame) const;
    const std::vector<Command>& commands() const { return commands_; }

  private:
    std::vector<Command> commands_;  // sorted by frame, file order kept within one frame
};

}  // namespace app
