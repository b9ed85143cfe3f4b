/*
 * Gives tests their files and folders. The two folder classes undo their work in their
 * destructors, so a CurrentDir inside a TempDir should be declared after it: it then leaves the
 * folder before that is removed. The text helpers go through the byte helpers, so line endings are
 * kept as they are.
 */
#include "tests/TestData.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include <stdlib.h>

namespace testdata {

std::filesystem::path DataDir() { return GRALLOW_DATA_DIR; }

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grallow-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// The old folder is saved before the change; if the change throws, no destructor runs.
CurrentDir::CurrentDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentDir::~CurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Stream-buffer iterators skip no whitespace, and an empty file gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadText(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    WriteBytes(file, {text.begin(), text.end()});
}

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(count);
    // Keeps the low eight bits of each draw; the standard fixes mt19937's sequence, so a seed
    // gives the same bytes everywhere.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
    return bytes;
}

}  // namespace testdata
