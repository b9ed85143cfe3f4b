#include "platform/audio/WavFile.h"

#include "platform/scene/ReaderFiles.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace audio {

namespace {
constexpr std::size_t kMaxWavBytes = 16u << 20;

struct SdlWavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};
}  // namespace

Pcm LoadWav(const std::string& path) {
    // Refuses FIFOs and devices before opening them, and caps what is read.
    const std::vector<std::uint8_t> bytes = scene::ReadFileBytes(path, kMaxWavBytes);
    if (bytes.empty()) throw scene::LoadError(path, "not a readable WAV file: the file is empty");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw scene::LoadError(path, SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &raw, &length) == nullptr) {
        throw scene::LoadError(path, std::string("not a readable WAV file: ") + SDL_GetError());
    }
    const std::unique_ptr<Uint8, SdlWavFree> data(raw);
    if (spec.format != AUDIO_S16LSB || spec.channels != 1) {
        throw scene::LoadError(path, "not mono 16-bit PCM (" + std::to_string(spec.channels) + " channels, format 0x" +
                                         std::to_string(spec.format) + ")");
    }
    if (spec.freq <= 0 || length < sizeof(std::int16_t)) throw scene::LoadError(path, "no samples");
    Pcm pcm;
    pcm.Rate = spec.freq;
    pcm.Samples.resize(length / sizeof(std::int16_t));
    std::memcpy(pcm.Samples.data(), data.get(), pcm.Samples.size() * sizeof(std::int16_t));
    return pcm;
}

}  // namespace audio
