/*
 * Resolves a file name whose letter case may differ from the one on disk. The name is tried as it
 * stands first; only then is it walked component by component, and a folder is scanned just where
 * the exact component is missing. File system errors count as not found.
 */
#include "platform/scene/FindFileIgnoringCase.h"

#include "platform/scene/ActorAnimation.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace scene {

namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// The one entry of `folder` named `part` ignoring letter case; none when there is none or more.
std::optional<fs::path> UniqueMatch(const fs::path& folder, const fs::path& part) {
    const std::string wanted = part.string();
    std::optional<fs::path> match;
    std::error_code error;
    // A relative walk starts with an empty folder, which is listed as "." but left out of the
    // match, so the result stays relative.
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path entry = it->path().filename();
        if (!SameNameNoCase(entry.string(), wanted)) continue;
        // "Box.jpg" beside "BOX.JPG" is ambiguous, so the scan goes on after a first match.
        if (match) return std::nullopt;
        match = folder / entry;
    }
    // A scan that broke off may have missed a second match.
    if (error) return std::nullopt;
    return match;
}

}  // namespace

std::string FindFileIgnoringCase(const std::string& name) {
    if (name.empty() || Exists(name)) return name;
    const fs::path given(name);
    fs::path found = given.root_path();
    for (const fs::path& part : given.relative_path()) {
        // "." and ".." have no letter case; an empty part comes from a trailing separator.
        if (part.empty() || part == "." || part == ".." || Exists(found / part)) {
            found /= part;
            continue;
        }
        const std::optional<fs::path> match = UniqueMatch(found, part);
        if (!match) return name;
        found = *match;
    }
    return found.string();
}

std::string FindFileBeside(const std::string& modelFile, const std::string& name) {
    const fs::path given(name);
    // Joining an empty name would yield the model's folder itself.
    if (name.empty() || given.is_absolute()) return FindFileIgnoringCase(name);
    return FindFileIgnoringCase((fs::path(modelFile).parent_path() / given).string());
}

}  // namespace scene
