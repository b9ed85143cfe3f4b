// Program entry. The game window is not built yet: for now it checks that the data loads and
// says so.
#include "platform/scene/MaterialLibrary.h"
#include "terrain/u_ModLib.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main() {
    try {
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
        std::filesystem::current_path(exe.parent_path() / "Data");
        scene::MaterialLibrary ML1;
        LoadModels(ML1);
        std::printf("Grallow: the meshes load (%zu materials). The game window is not playable yet.\n", ML1.Count());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Grallow: %s\n", e.what());
        return 1;
    }
}
