#pragma once
// Turns finished audio into files: Ogg Vorbis for the game, WAV for listening.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "Audio.h"

namespace soundgen {

// `channels` 1 folds the sound to mono. `quality` is the encoder's VBR quality, -0.1..1.
std::vector<std::uint8_t> encodeVorbis(const Stereo& sound, int channels, float quality);

// 16-bit PCM stereo.
std::vector<std::uint8_t> encodeWav(const Stereo& sound);

// Writes `bytes` to `path`, throwing a std::runtime_error naming the file if that fails.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace soundgen
