// Start-up cost of the shared meshes: the five 3DS files and their textures.
#include "platform/scene/MaterialLibrary.h"
#include "terrain/u_ModLib.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_LoadModels(benchmark::State& state) {
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(GRALLOW_DATA_DIR);
    for (auto _ : state) {
        scene::MaterialLibrary lib;
        LoadModels(lib);
        benchmark::DoNotOptimize(lib.Count());
    }
    UnloadModels();
    std::filesystem::current_path(old);
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

}  // namespace
