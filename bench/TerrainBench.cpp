// Building the whole generated map, and the footprint query every walker makes each frame.
#include "bench/AllocationCounter.h"
#include "terrain/u_Map.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

#include <benchmark/benchmark.h>

namespace {

// Times map construction over a run of successive seeds, then footprint queries sweeping across
// one fixed map, whose heap allocations are counted too.
void BM_BuildMap(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        SetRandSeed(seed++);
        const TMap map(30, 30);
        benchmark::DoNotOptimize(map.Tiles[5][5]->Height);
    }
}
BENCHMARK(BM_BuildMap)->Unit(benchmark::kMillisecond);

void BM_FootprintHeight(benchmark::State& state) {
    SetRandSeed(20261219);
    const TMap map(30, 30);
    const TShape hero(-25, 25, 25, -25, 100);
    float x = 400, z = 400;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        float h;
        benchmark::DoNotOptimize(map.FootprintHeight(hero, h, x, z));
        benchmark::DoNotOptimize(h);
        // x restarts after 315 values and z after 220, so the pairs keep shifting instead of
        // retracing one diagonal.
        x = x > 12000 ? 400 : x + 37;
        z = z > 12000 ? 400 : z + 53;
    }
    // A total for the whole run, not an average per query.
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}
BENCHMARK(BM_FootprintHeight);

}  // namespace
