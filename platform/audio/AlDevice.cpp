/*
 * Opens the default sound device, makes one context current on it and undoes both in reverse order
 * at the end.
 */
#include "platform/audio/AlDevice.h"

#include "platform/audio/AudioError.h"

namespace audio {

AlDevice::AlDevice() {
    device_ = alcOpenDevice(nullptr);
    if (device_ == nullptr) throw AudioError("no sound device could be opened");
    context_ = alcCreateContext(device_, nullptr);
    if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
        // Read before the cleanup, while the device is still open. The destructor does not run
        // when a constructor throws, so both handles are released here.
        const ALCenum error = alcGetError(device_);
        if (context_ != nullptr) alcDestroyContext(context_);
        alcCloseDevice(device_);
        throw AudioError("OpenAL could not make a context on the sound device (ALC error " + std::to_string(error) +
                         ")");
    }
}

AlDevice::~AlDevice() {
    // A context must not be current when it is destroyed, and must go before its device.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string AlDevice::Name() const {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

}  // namespace audio
