// The sound device or OpenAL could not be had: what failed and OpenAL's word for it.
#pragma once

#include <stdexcept>
#include <string>

namespace audio {

class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace audio
