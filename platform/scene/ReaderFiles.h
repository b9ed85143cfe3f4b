// What the scene readers share about files: reading one whole, with a size cap so that a wrong
// file cannot eat the memory, and matching name endings.
#pragma once

#include "platform/scene/LoadError.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace scene {

// Whether `name` ends with `ending` (given in lower case), ignoring the letter case of `name`.
[[nodiscard]] inline bool EndsWithNoCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char lower, char c) { return lower == std::tolower(static_cast<unsigned char>(c)); });
}

// The bytes of `path`; throws LoadError naming it when it is missing, not a regular file (a
// FIFO or a device is refused without being opened for reading), larger than `maxBytes` or cannot
// be read, with the system's reason ("permission denied", "too many levels of symbolic links").
[[nodiscard]] std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Runs `read` (a reader of `path`), turning running out of memory into a LoadError that says
// so: "out of memory while reading <full path>".
template <class Read>
[[nodiscard]] auto ReadingFile(const std::string& path, Read read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw LoadError::OutOfMemory(path);
    }
}

}  // namespace scene
