#include "platform/audio/WavFile.h"

#include "platform/scene/ReaderFiles.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace audio {

namespace {
constexpr std::size_t kMaxWavBytes = 16u << 20;

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// SDL allocates what a chunk's header claims before it reads: a few bytes claiming gigabytes must
// not get that far. Checks only the RIFF container's chunk lengths, not the sound.
void RequireChunksInside(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw scene::LoadError(path, "not a readable WAV file: no RIFF WAVE header");
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t length = Le32(bytes, at + 4);
        if (length > bytes.size() - at - 8) {
            throw scene::LoadError(path, "not a readable WAV file: a chunk runs past the end of the file");
        }
        at += 8 + length + (length & 1);  // chunks are padded to even lengths
    }
}

struct SdlWavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};
}  // namespace

Pcm LoadWav(const std::string& path) {
    // Refuses FIFOs and devices before opening them, and caps what is read.
    const std::vector<std::uint8_t> bytes = scene::ReadFileBytes(path, kMaxWavBytes);
    RequireChunksInside(bytes, path);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw scene::LoadError(path, SDL_GetError());
    SDL_AudioSpec layout{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &layout, &raw, &length) == nullptr) {
        throw scene::LoadError(path, std::string("not a readable WAV file: ") + SDL_GetError());
    }
    const std::unique_ptr<Uint8, SdlWavFree> data(raw);
    if (layout.format != AUDIO_S16LSB || layout.channels != 1) {
        char sampleFormat[8];
        std::snprintf(sampleFormat, sizeof sampleFormat, "%04X", static_cast<unsigned>(layout.format));
        throw scene::LoadError(path, "not mono 16-bit PCM (" + std::to_string(layout.channels) + " channels, format 0x" +
                                         sampleFormat + ")");
    }
    if (layout.freq <= 0 || length < sizeof(std::int16_t)) throw scene::LoadError(path, "no samples");
    Pcm pcm;
    pcm.Rate = layout.freq;
    pcm.Samples.resize(length / sizeof(std::int16_t));
    std::memcpy(pcm.Samples.data(), data.get(), pcm.Samples.size() * sizeof(std::int16_t));
    return pcm;
}

}  // namespace audio
