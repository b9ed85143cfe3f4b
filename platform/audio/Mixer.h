// Positional sound through OpenAL: the listener, sounds played once on a pool of voices, and
// looping sounds, each on a source of its own. Distances in world units.
#pragma once

#include "platform/audio/AlDevice.h"
#include "platform/audio/AlHandles.h"
#include "platform/audio/WavFile.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace audio {

// How a source fades with distance (inverse distance, clamped): full gain up to Reference, half at
// twice Reference, no quieter beyond Max.
struct Attenuation {
    float Reference = 150;
    float Max = 4000;
    float Rolloff = 1;
};

class Mixer {
public:
    // Opens the default device. Throws AudioError when there is none or OpenAL fails.
    explicit Mixer(Attenuation attenuation, std::size_t voices = 24);

    // Uploads a sound; its number for the calls below.
    [[nodiscard]] int AddBuffer(const Pcm& pcm);

    // Starts `buffer` once at `position` (relative to the listener when `relative`). When every
    // voice is busy the one used longest ago is cut off.
    void Play(int buffer, glm::vec3 position, float gain, bool relative);
    // Starts `buffer` looping on its own source, from the start; StopLoop ends it.
    void StartLoop(int buffer, glm::vec3 position, float gain, bool relative);
    void StopLoop(int buffer);
    // Pausing holds every sound that plays where it is; resuming plays on from there.
    void SetPaused(bool on);
    // The ear's place and its forward and up directions.
    void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);

    [[nodiscard]] const AlDevice& Device() const { return device_; }

private:
    void Start(ALuint source, int buffer, glm::vec3 position, float gain, bool relative, bool loop);

    // The device goes last, after every source and buffer made on it; sources go before buffers.
    AlDevice device_;
    Attenuation attenuation_;
    std::vector<AlBuffer> buffers_;
    std::vector<AlSource> voices_;
    std::vector<std::optional<AlSource>> loops_;  // one per buffer, made when first looped
    std::size_t next_ = 0;
};

}  // namespace audio
