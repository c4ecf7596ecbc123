#pragma once
// Levels and edges: every sound leaves here at one common loudness, below clipping, and
// starting and ending without a click.

#include "Audio.h"

namespace soundgen {

// Loudness is measured as the RMS of the loudest 100 ms, both channels together; music
// sits a little under the effects that play over it.
inline constexpr double MUSIC_LOUDNESS_DB = -18.0;
inline constexpr double EFFECT_LOUDNESS_DB = -16.0;
inline constexpr double PEAK_CEILING_DB = -1.0;
// Effects play over the music and over each other; one whose peaks stood far above the rest
// would jump out however loud it measures.
inline constexpr double EFFECT_PEAK_CEILING_DB = -6.0;

double loudestWindowDb(const Stereo& sound, double windowSeconds);

// Brings a loop to the music loudness and turns it so that it starts just before the first
// downbeat at a point where both channels pass through zero together.
Stereo masterLoop(Stereo loop, double stepSeconds);

// Fades the very edges of an effect and brings it to the effect loudness shifted by
// `offsetDb` (soft sounds sit a little lower), its peaks under the effects' ceiling.
Stereo masterEffect(Stereo effect, double offsetDb);

}  // namespace soundgen
