#pragma once
// How long an encoded sound plays, read from its headers without decoding it: what the
// silent sound manager reports when no audio device could decode the sound for it.

#include "text/Resources.h"

namespace platform {

// Seconds of an Ogg Vorbis or PCM WAV file; throws std::runtime_error for anything else.
double encodedDurationSeconds(text::Bytes encoded);

}  // namespace platform
