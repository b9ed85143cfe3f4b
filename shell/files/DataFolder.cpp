/*
 * Joins the configured data path to the executable's folder as plain text, then looks on disk
 * whether a folder stands there. The check uses the same text it returns, so an error names the
 * place that would have been read.
 */
#include "shell/files/DataFolder.h"

#include "shell/files/IoError.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string DataFolderOf(const std::string& exeFolder, const std::string& configured) {
    const fs::path data = fs::path(configured).is_absolute() ? fs::path(configured) : fs::path(exeFolder) / configured;
    std::string folder = data.lexically_normal().string();
    // "/opt/game" with "../data" normalizes to "/opt/data" and leaves here as "/opt/data/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string FindDataFolder(const std::string& exeFolder, const std::string& configured) {
    const std::string folder = DataFolderOf(exeFolder, configured);
    // Looked at without the trailing "/", which would make a file in its place look missing.
    const std::string shown = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    // With an error code, a failed status becomes a file type instead of a filesystem exception.
    std::error_code error;
    const fs::file_status status = fs::status(shown, error);
    if (!fs::is_directory(status)) {
        if (fs::exists(status)) throw IoError(IoCode::PathNotFound, shown, " (the game's data folder is no folder)");
        throw IoError(IoCode::PathNotFound, shown, " (the game's data folder is missing)");
    }
    return folder;
}
