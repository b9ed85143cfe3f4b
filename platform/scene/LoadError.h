// The one error type of the scene layer's readers: which file failed and why.
#pragma once

#include "platform/scene/FileFacts.h"

#include <stdexcept>
#include <string>

namespace scene {

// what() is "<full path>: <reason>"; File() is the name as the reader was given it. Made while
// the current directory is still the one the file was read from.
class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& file, const std::string& reason)
        : std::runtime_error(FullPath(file) + ": " + reason), file_(file), reason_(reason) {}

    // For a reader that ran out of memory: "out of memory while reading <full path>".
    [[nodiscard]] static LoadError OutOfMemory(const std::string& file) {
        return LoadError(file, "out of memory", "out of memory while reading " + FullPath(file));
    }

    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] const std::string& Reason() const { return reason_; }

private:
    LoadError(const std::string& file, const std::string& reason, const std::string& message)
        : std::runtime_error(message), file_(file), reason_(reason) {}

    std::string file_;
    std::string reason_;
};

}  // namespace scene
