// What the scene readers share about files: reading one whole, with a size cap so that a wrong
// file cannot eat the memory, and matching name endings.
#pragma once

#include "platform/scene/LoadError.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scene {

// Whether `name` ends with `ending` (given in lower case), ignoring the letter case of `name`.
[[nodiscard]] inline bool EndsWithNoCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char lower, char c) { return lower == std::tolower(static_cast<unsigned char>(c)); });
}

// The bytes of `path`; throws LoadError naming it when it is missing, not a plain file, larger than
// `maxBytes` or cannot be read.
[[nodiscard]] inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw LoadError(path, "file not found");
    if (!std::filesystem::is_regular_file(status)) throw LoadError(path, "not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw LoadError(path, "cannot read the file: " + error.message());
    if (size > maxBytes) {
        throw LoadError(path, "file too large (" + std::to_string(size) + " bytes, at most " +
                                  std::to_string(maxBytes) + ")");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) throw LoadError(path, "cannot read the file");
    return bytes;
}

}  // namespace scene
