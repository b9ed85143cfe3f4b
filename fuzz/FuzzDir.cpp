/*
 * Gives each fuzz input an emptied current directory and goes back to the old one afterwards. The
 * first InScratchDir makes the folder, and later ones share it. StaysInside and Writable judge
 * file names that come out of the input. A failure to set up, leave or write aborts through Die,
 * so a run never goes on in the wrong place.
 */
#include "fuzz/FuzzDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include <stdlib.h>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// Removed when the process ends normally (libFuzzer exits through exit()).
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "grallow-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) Die("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

InScratchDir::InScratchDir() : old_(fs::current_path()) {
    static const ScratchDir dir;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path(), error)) {
        fs::remove_all(entry.path(), error);
    }
    if (!error) fs::current_path(dir.Path(), error);
    if (error) Die("cannot empty or enter the scratch folder");
}

InScratchDir::~InScratchDir() {
    std::error_code error;
    fs::current_path(old_, error);
    if (error) Die("cannot go back from the scratch folder");
}

bool StaysInside(const std::string& name) {
    // A name such as "a\0/../b" reaches the system as "a", so only that part is judged.
    const fs::path path(name.substr(0, name.find('\0')));  // what the system is given
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

bool Writable(const std::string& name) {
    constexpr std::size_t kMaxFileName = 255;
    // The explicit length 2 keeps the NUL among the refused characters; a plain literal would end
    // before it.
    return !name.empty() && name.size() <= kMaxFileName && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

void WriteFile(const std::string& name, Bytes bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check below also catches a write that fails only then.
    out.close();
    if (!out) Die("cannot write an input file");
}

}  // namespace fuzz
