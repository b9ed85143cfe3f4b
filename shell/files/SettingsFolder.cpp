/*
 * Picks the settings folder from the environment values and makes it the process's current folder,
 * after which bare file names resolve there.
 */
#include "shell/files/SettingsFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

bool RunsInstalled() {
    const char* installed = std::getenv("GRALLOW_INSTALLED");
    return installed != nullptr && std::string(installed) == "1";
}

std::filesystem::path SettingsFolder(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return std::filesystem::path(xdgConfigHome) / "grallow";
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config/grallow";
    return {};
}

void PlayInSettingsFolder(const std::filesystem::path& folder, SessionOptions& session) {
    if (folder.empty()) {
        throw std::runtime_error("cannot play in the settings folder: neither XDG_CONFIG_HOME nor HOME is an absolute path");
    }
    const std::string failed = "cannot play in the settings folder " + folder.string();
    std::error_code error;
    // This has to come before the move: a relative "run.rec" given in /tmp must become
    // /tmp/run.rec, or it would be looked for in the settings folder. An empty path stays empty.
    for (std::filesystem::path* file : {&session.Record, &session.Replay}) {
        if (!file->empty()) *file = std::filesystem::absolute(*file, error);
        if (error) throw std::runtime_error(failed + ": " + error.message());
    }
    std::filesystem::create_directories(folder, error);
    // Moves only when the folder was made or already there, so the check below covers both steps.
    if (!error) std::filesystem::current_path(folder, error);
    if (error) throw std::runtime_error(failed + ": " + error.message());
}
