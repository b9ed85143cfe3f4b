// Mono 16-bit PCM WAV files, as the game's sound loader and every common player read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// The whole file: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits) and "data" chunk.
[[nodiscard]] std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int rate);
// Writes WavBytes to `path`; throws naming the file when it cannot be written.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate);

}  // namespace datagen
