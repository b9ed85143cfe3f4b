// One frame of game logic: the hero walking and turning, the dinosaur chasing, 40 food items.
#include "bench/AllocationCounter.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "platform/input/Controls.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SceneProgress.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Holds forward and sweeps the mouse, so the hero keeps walking into new cells.
class WalkingControls : public input::Controls {
public:
    [[nodiscard]] bool IsKeyDown(input::Key key) const override { return key == input::Key::Up; }
    [[nodiscard]] bool IsCharKeyDown(char) const override { return false; }
    void CursorPos(std::array<float, 2>& Delta) override { Delta = {(++frame_ % 240) < 120 ? 3.0f : -2.0f, 0}; }

private:
    int frame_ = 0;
};

void BM_GameFrame(benchmark::State& state) {
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(GRALLOW_DATA_DIR);
    scene::MaterialLibrary ML1;
    LoadModels(ML1);
    SetRandSeed(20261219);
    scene::DummyCube root;
    WalkingControls controls;
    TGame game(root, controls, ML1, std::filesystem::path(GRALLOW_DATA_DIR).parent_path().string() + "/");
    for (int i = 0; i < 120; ++i) game.Progress(1.0f / 60);  // warm: the path list has grown

    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        scene::ProgressScene(root, 1.0 / 60);
        game.Progress(1.0f / 60);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    std::filesystem::current_path(old);
    UnloadModels();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
