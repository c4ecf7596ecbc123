#pragma once
// One spoken line of a quest: its speaker, its text and how the dialogue screen shows it.

#include <cstdint>
#include <string>

namespace farm {

struct DialogPhase {
    // Character id of the speaker.
    std::uint32_t character = 0;
    // Line breaks included.
    std::u16string text;
    // The closing cue of a completed quest.
    bool finished = false;
    // The dialogue screen shows its background picture behind the line.
    bool background = true;
};

}  // namespace farm
