// Start-up cost of the shared meshes: the five 3DS files and their textures.
#include "platform/scene/MaterialLibrary.h"
#include "terrain/u_ModLib.h"

#include <benchmark/benchmark.h>


namespace {

void BM_LoadModels(benchmark::State& state) {
    for (auto _ : state) {
        scene::MaterialLibrary lib;
        LoadModels(lib, GRALLOW_DATA_DIR);
        benchmark::DoNotOptimize(lib.Count());
    }
    UnloadModels();
}
BENCHMARK(BM_LoadModels)->Unit(benchmark::kMillisecond);

}  // namespace
