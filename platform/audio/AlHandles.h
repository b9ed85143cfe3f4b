// Owning handles for OpenAL buffers and sources; made and freed with the context current.
#pragma once

#include "platform/audio/AudioError.h"

#include <AL/al.h>

#include <utility>

namespace audio {

// One AL object name, generated on construction and deleted when the handle goes.
template <void (*Gen)(ALsizei, ALuint*), void (*Delete)(ALsizei, const ALuint*)>
class AlHandle {
public:
    AlHandle() {
        alGetError();
        Gen(1, &name_);
        if (alGetError() != AL_NO_ERROR) throw AudioError("OpenAL could not make a buffer or source");
    }
    ~AlHandle() {
        if (name_ != 0) Delete(1, &name_);
    }
    AlHandle(AlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    AlHandle& operator=(AlHandle&& other) noexcept {
        std::swap(name_, other.name_);
        return *this;
    }
    AlHandle(const AlHandle&) = delete;
    AlHandle& operator=(const AlHandle&) = delete;

    [[nodiscard]] ALuint Name() const { return name_; }

private:
    ALuint name_ = 0;
};

inline void GenBuffers(ALsizei n, ALuint* names) { alGenBuffers(n, names); }
inline void DeleteBuffers(ALsizei n, const ALuint* names) { alDeleteBuffers(n, names); }
inline void GenSources(ALsizei n, ALuint* names) { alGenSources(n, names); }
inline void DeleteSources(ALsizei n, const ALuint* names) { alDeleteSources(n, names); }

using AlBuffer = AlHandle<GenBuffers, DeleteBuffers>;
using AlSource = AlHandle<GenSources, DeleteSources>;

}  // namespace audio
