// One frame of game logic: the hero walking and turning, the dinosaur chasing, 40 food items.
#include "bench/AllocationCounter.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "platform/input/Controls.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SceneProgress.h"
#include "shell/session/GameFrames.h"
#include "shell/session/GameStep.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Holds forward and sweeps the mouse, so the hero keeps walking into new cells.
class WalkingControls : public input::Controls {
public:
    [[nodiscard]] bool IsHeld(input::Action action) const override { return action == input::Action::Forward; }
    [[nodiscard]] bool IsKeyDown(input::Key) const override { return false; }
    void CursorPos(std::array<float, 2>& Delta) override { Delta = {(++frame_ % 240) < 120 ? 3.0f : -2.0f, 0}; }

private:
    int frame_ = 0;
};

// The game of a fixed seed with its meshes loaded, warmed up: the route list has grown.
class BenchGame {
public:
    BenchGame() {
        LoadModels(ML1, GRALLOW_DATA_DIR);
        SetRandSeed(20261219);
        game = std::make_unique<TGame>(root, controls, ML1,
                                       std::string(GRALLOW_DATA_DIR) + "/");
        for (int i = 0; i < 120; ++i) game->Progress(1.0f / 60);
    }
    ~BenchGame() {
        game.reset();
        UnloadModels();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    scene::MaterialLibrary ML1;
    scene::DummyCube root;
    WalkingControls controls;
    std::unique_ptr<TGame> game;

private:
};

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_GameFrame(benchmark::State& state) {
    BenchGame bench;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        scene::ProgressScene(bench.root, 1.0 / 60);
        bench.game->Progress(1.0f / 60);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// A 60 Hz frame through the frame loop: the step clock, the movers keeping their frames before the
// step, one step, and the eye placed between the last two steps for drawing. With argument 0
// the step itself is left out, which leaves the loop's own share.
void BM_FrameLoop(benchmark::State& state) {
    BenchGame bench;
    TGame& game = *bench.game;
    GameFrames frames(game);
    const bool withGame = state.range(0) != 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        frames.Advance(game, 1.0 / 60, [&] {
            if (withGame) FixedGameStep(bench.root, game, bench.controls);
        });
        benchmark::DoNotOptimize(game.Hero->Camera->AbsoluteMatrix(frames.Fraction()));
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_FrameLoop)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
