// The scratch folder a fuzz target reads its files from: made once per process under TMPDIR and
// removed at exit. The readers take names relative to the current directory, so each input runs
// inside the folder; libFuzzer's own paths (corpus, artifacts) are relative to the directory it
// started in, so the old one comes back after each input.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fuzz {

using Bytes = std::span<const std::uint8_t>;

// While it lives: the current directory is the scratch folder, emptied when this was made.
class InScratchDir {
public:
    InScratchDir();
    ~InScratchDir();
    InScratchDir(const InScratchDir&) = delete;
    InScratchDir& operator=(const InScratchDir&) = delete;

private:
    std::filesystem::path old_;
};

// Whether a reader given `name` stays inside the current directory (a relative path without
// ".."): inputs naming other files are passed over, so that no run reads the rest of the machine.
[[nodiscard]] bool StaysInside(const std::string& name);
// Whether `name` is one file of the current directory, which a target may write.
[[nodiscard]] bool Writable(const std::string& name);

// Writes `bytes` to `name` in the current directory; aborts when it cannot, since the run would
// test nothing.
void WriteFile(const std::string& name, Bytes bytes);

}  // namespace fuzz
