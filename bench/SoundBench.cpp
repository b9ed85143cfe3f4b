// The sound update of one game step on the game's thread: reading the game (ViewOf), deciding
// the step's sounds and handing them with the listener to OpenAL. Runs OpenAL Soft on its null
// backend (mixed, not heard) unless ALSOFT_DRIVERS says otherwise.
#include "bench/AllocationCounter.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "platform/input/Controls.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/SceneProgress.h"
#include "shell/SoundPlayer.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Walks and sprints by turns, jumps now and then, sweeps the mouse: footfalls, landings, new cells.
class PlayingControls : public input::Controls {
public:
    [[nodiscard]] bool IsHeld(input::Action action) const override {
        return action == input::Action::Forward || (action == input::Action::Sprint && frame_ % 300 < 150) ||
               (action == input::Action::Jump && frame_ % 90 == 0);
    }
    [[nodiscard]] bool IsKeyDown(input::Key) const override { return false; }
    void CursorPos(std::array<float, 2>& Delta) override { Delta = {(++frame_ % 240) < 120 ? 3.0f : -2.0f, 0}; }

private:
    int frame_ = 0;
};

struct PlayedGame {
    PlayedGame() {
        LoadModels(ML1, GRALLOW_DATA_DIR);
        SetRandSeed(20261219);
        game = std::make_unique<TGame>(root, controls, ML1,
                                       std::string(GRALLOW_DATA_DIR) + "/");
        // Ten seconds of play as views, so the benchmark replays real steps with their events.
        for (int i = 0; i < 600; ++i) {
            scene::ProgressScene(root, 1.0 / 60);
            game->Progress(1.0f / 60);
            views.push_back(ViewOf(*game));
        }
    }
    ~PlayedGame() {
        game.reset();
        UnloadModels();
    }
    scene::MaterialLibrary ML1;
    scene::DummyCube root;
    PlayingControls controls;
    std::unique_ptr<TGame> game;
    std::vector<TSoundView> views;
};

PlayedGame& Played() {
    static PlayedGame played;
    return played;
}

std::string SoundFolder() { return std::string(GRALLOW_DATA_DIR) + "/Sound/"; }

void BM_ViewOfGame(benchmark::State& state) {
    const TGame& game = *Played().game;
    for (auto _ : state) benchmark::DoNotOptimize(ViewOf(game));
}
BENCHMARK(BM_ViewOfGame);

// Replays the recorded steps: events, listener and sources, as after each game step.
void PlayerSteps(benchmark::State& state, SoundPlayer& player) {
    const std::vector<TSoundView>& views = Played().views;
    std::size_t i = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        player.Step(views[i]);
        i = (i + 1) % views.size();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_SoundStep(benchmark::State& state) {
    (void)Played();
    SoundPlayer player(SoundFolder(), {1, 1});
    if (player.Silent()) state.SkipWithError("no OpenAL device (null backend missing?)");
    PlayerSteps(state, player);
}
BENCHMARK(BM_SoundStep);

// Every kind of event at once, every step: the dearest step there is.
void BM_SoundStepEveryEvent(benchmark::State& state) {
    (void)Played();
    SoundPlayer player(SoundFolder(), {1, 1});
    if (player.Silent()) state.SkipWithError("no OpenAL device (null backend missing?)");
    TSoundView a = Played().views.front();
    a.DinoGait = TGait::Walk;
    a.DinoPhase = 0.45;
    TSoundView b = a;
    b.DinoGait = TGait::Run;
    b.HurtCooldown = 5;
    b.InWater = true;
    b.Live = 10;
    b.Food[3].x += 400;
    bool flip = false;
    for (auto _ : state) {
        player.Step(flip ? a : b);
        flip = !flip;
    }
}
BENCHMARK(BM_SoundStepEveryEvent);

// The decision alone, without OpenAL.
void BM_SoundEvents(benchmark::State& state) {
    const std::vector<TSoundView>& views = Played().views;
    TSounds sounds({1, 1});
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sounds.Step(views[i]).size());
        i = (i + 1) % views.size();
    }
}
BENCHMARK(BM_SoundEvents);

}  // namespace

int main(int argc, char** argv) {
    // OpenAL reads this at its first call; a real device would make the figures depend on the card.
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
