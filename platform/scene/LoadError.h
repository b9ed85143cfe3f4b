// The one error type of the scene layer's readers: which file failed and why.
#pragma once

#include <stdexcept>
#include <string>

namespace scene {

class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file), reason_(reason) {}

    [[nodiscard]] const std::string& File() const { return file_; }
    [[nodiscard]] const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    std::string reason_;
};

}  // namespace scene
