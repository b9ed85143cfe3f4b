/*
 * Plays uploaded sounds through two sets of OpenAL sources: a fixed pool of voices for single
 * sounds, and one source per looped buffer. Play and StartLoop differ in how they pick a source,
 * then both hand it to Start, which sets it up afresh. Buffer numbers are indices into the stored
 * buffers, and pausing walks both sets of sources.
 */
#include "platform/audio/Mixer.h"

namespace audio {

// The device member is built before this body runs, so a context is already current for these
// calls.
Mixer::Mixer(Attenuation attenuation, std::size_t voices) : attenuation_(attenuation) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    voices_.reserve(voices);
    for (std::size_t i = 0; i < voices; ++i) voices_.emplace_back();
}

int Mixer::AddBuffer(const Pcm& pcm) {
    AlBuffer& buffer = buffers_.emplace_back();
    // Clears any older error, so that the check below speaks for this upload alone.
    alGetError();
    alBufferData(buffer.Name(), AL_FORMAT_MONO16, pcm.Samples.data(),
                 static_cast<ALsizei>(pcm.Samples.size() * sizeof(std::int16_t)), pcm.Rate);
    if (alGetError() != AL_NO_ERROR) throw AudioError("OpenAL refused a sound's samples");
    loops_.emplace_back();
    return static_cast<int>(buffers_.size()) - 1;
}

void Mixer::Start(ALuint source, int buffer, glm::vec3 position, float gain, bool relative, bool loop) {
    // OpenAL refuses to change the buffer of a source that is playing or paused, so the stop comes
    // first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_.at(static_cast<std::size_t>(buffer)).Name()));
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_REFERENCE_DISTANCE, attenuation_.Reference);
    alSourcef(source, AL_MAX_DISTANCE, attenuation_.Max);
    alSourcef(source, AL_ROLLOFF_FACTOR, attenuation_.Rolloff);
    alSourcePlay(source);
}

// Searches once round the pool from next_ for a voice that is not playing. With 4 voices and next_
// at 2 the order is 2, 3, 0, 1; if 2 and 3 are playing and 0 is not, 0 is taken and next_ becomes
// 1. If all four are playing, voice 2 is cut off and next_ becomes 3.
void Mixer::Play(int buffer, glm::vec3 position, float gain, bool relative) {
    std::size_t chosen = next_;
    for (std::size_t k = 0; k < voices_.size(); ++k) {
        const std::size_t i = (next_ + k) % voices_.size();
        ALint state = AL_STOPPED;
        alGetSourcei(voices_[i].Name(), AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = i;
            break;
        }
    }
    next_ = (chosen + 1) % voices_.size();
    Start(voices_[chosen].Name(), buffer, position, gain, relative, false);
}

void Mixer::StartLoop(int buffer, glm::vec3 position, float gain, bool relative) {
    std::optional<AlSource>& loop = loops_.at(static_cast<std::size_t>(buffer));
    // The source is kept after StopLoop and used again, so a buffer never has two loops at once.
    if (!loop) loop.emplace();
    Start(loop->Name(), buffer, position, gain, relative, true);
}

void Mixer::StopLoop(int buffer) {
    const std::optional<AlSource>& loop = loops_.at(static_cast<std::size_t>(buffer));
    if (loop) alSourceStop(loop->Name());
}

void Mixer::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL takes the orientation as one array, forward first and then up.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void Mixer::SetPaused(bool on) {
    // Only sources in this state are switched, so resuming does not restart sounds that had
    // finished or been stopped.
    const ALint from = on ? AL_PLAYING : AL_PAUSED;
    const auto hold = [&](ALuint source) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != from) return;
        if (on) {
            alSourcePause(source);
        } else {
            alSourcePlay(source);
        }
    };
    for (const AlSource& voice : voices_) hold(voice.Name());
    for (const std::optional<AlSource>& loop : loops_) {
        if (loop) hold(loop->Name());
    }
}

}  // namespace audio
