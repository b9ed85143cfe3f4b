// One frame's pose of an animated actor: the bone matrices the renderer uploads for a 30-bone body.
#include "bench/AllocationCounter.h"
#include "platform/scene/Actor.h"
#include "tests/TestData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kBones = 30;
constexpr int kFrames = 60;

// A spine of ten bones with two ten-bone limbs off its middle, one triangle per bone, and a cycle
// that turns every bone about all three axes.
std::string BodyFile(bool animation) {
    std::string s = "version 1\nnodes\n";
    for (int b = 0; b < kBones; ++b) {
        const int parent = b == 0 ? -1 : b == 10 || b == 20 ? 5 : b - 1;
        s += std::to_string(b) + " \"bone" + std::to_string(b) + "\" " + std::to_string(parent) + "\n";
    }
    s += "end\nskeleton\n";
    for (int f = 0; f < (animation ? kFrames : 1); ++f) {
        s += "time " + std::to_string(f) + "\n";
        for (int b = 0; b < kBones; ++b) {
            const double phase = 6.283185307179586 * f / kFrames + b;
            s += std::to_string(b) + " 0 0 " + (b == 0 ? "0" : "4") + " " + std::to_string(0.3 * std::sin(phase)) + " " +
                 std::to_string(0.2 * std::cos(phase)) + " " + std::to_string(0.1 * std::sin(2 * phase)) + "\n";
        }
    }
    s += "end\n";
    if (animation) return s;
    s += "triangles\n";
    for (int b = 0; b < kBones; ++b) {
        const std::string z = std::to_string(4 * b);
        s += "skin.png\n";
        s += std::to_string(b) + " 0 0 " + z + " 0 0 1 0 0\n";
        s += std::to_string(b) + " 1 0 " + z + " 0 0 1 1 0 2 " + std::to_string(b) + " 0.7 0 0.3\n";
        s += std::to_string(b) + " 0 1 " + z + " 0 0 1 0 1\n";
    }
    return s + "end\n";
}

void BM_ComputeBoneMatrices(benchmark::State& state) {
    const testdata::TempDir dir;
    std::ofstream(dir / "body.smd") << BodyFile(false);
    std::ofstream(dir / "walk.smd") << BodyFile(true);
    scene::Actor actor;
    actor.LoadFromFile((dir / "body.smd").string());
    actor.AddDataFromFile((dir / "walk.smd").string());
    actor.AnimationMode = scene::AnimationMode::aamLoop;
    actor.Interval = 30;
    actor.SwitchToAnimation(actor.Animations.FindName("walk"));

    std::vector<glm::mat4> matrices;
    actor.ComputeBoneMatrices(matrices);
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        actor.DoProgress(0.011);  // a third of a frame: the pose is always a blend of two
        actor.ComputeBoneMatrices(matrices);
        benchmark::DoNotOptimize(matrices.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["bones"] = static_cast<double>(matrices.size());
}
BENCHMARK(BM_ComputeBoneMatrices);

}  // namespace
