// The default sound device with one OpenAL context, current while the object lives.
#pragma once

#include <AL/alc.h>

#include <string>

namespace audio {

class AlDevice {
public:
    // Opens the default device and makes a context on it current. Throws AudioError saying what
    // failed when there is no device or OpenAL refuses.
    AlDevice();
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // The device's name as OpenAL gives it.
    [[nodiscard]] std::string Name() const;

private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};

}  // namespace audio
