// Sound files: mono 16-bit PCM WAV, read by SDL's WAV loader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct Pcm {
    int Rate = 0;                       // samples per second
    std::vector<std::int16_t> Samples;  // mono
};

// The samples of a mono 16-bit WAV file. Throws scene::LoadError naming the file when it is
// missing, not a plain file, larger than 16 MiB, not a WAV SDL can read, not mono 16-bit or empty.
[[nodiscard]] Pcm LoadWav(const std::string& path);

}  // namespace audio
