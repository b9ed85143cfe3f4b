/*
 * Plays seeded games one after another until the wanted game time is used up or a check fails.
 * Each frame lets the player set the controls, draws a frame time, advances the game in fixed
 * steps, and then compares the world and the heap with their limits. Figures add up over all
 * games, while the warm-up and the allocation limit start anew with each. The player and the frame
 * times draw from one SoakRandom and the game from its own generator, so both must be seeded for a
 * run to repeat.
 */
#include "tests/soak/SoakRun.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "platform/scene/DummyCube.h"
#include "shell/session/StepClock.h"
#include "shell/session/GameStep.h"
#include "shell/session/GameFrames.h"
#include "shell/layout/StatusTexts.h"
#include "shell/session/StepTimer.h"
#include "terrain/u_World.h"
#include "tests/TestData.h"
#include "tests/soak/HeapCounter.h"
#include "tests/soak/SoakChecks.h"
#include "tests/soak/SoakPlayer.h"
#include "tests/soak/SoakRandom.h"
#include "tests/soak/SoakWorld.h"
#include "utils/Random.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

namespace soak {

namespace {

// How long a frame really took: mostly about 1/60 s, now and then nothing (two frames in one
// counter step), anything up to the cap, or a stall far past it. Averages about 1/60.
double RealFrameSeconds(SoakRandom& random) {
    // The bounds add up: 0.5% stalls, 1.5% zero, 1.5% up to the cap, the rest 9 to 19 ms. A roll
    // of 0.01 gives 0.
    const double roll = random.Uniform(0, 1);
    if (roll < 0.005) return random.Uniform(MaxDeltaTime, 3.0);
    if (roll < 0.02) return 0;
    if (roll < 0.035) return random.Uniform(0, MaxDeltaTime);
    return random.Uniform(0.009, 0.019);
}

// The first game takes the seed as it is. Later ones mix seed and number, seed 1 and game 2
// starting from 0x100000002, so a game's seed does not depend on how the earlier games went.
std::uint32_t GameSeed(std::uint32_t seed, int game) {
    if (game == 0) return seed;
    SoakRandom mix((std::uint64_t{seed} << 32) ^ static_cast<std::uint64_t>(game));
    return static_cast<std::uint32_t>(mix.Next());
}

class SoakRunner {
public:
    explicit SoakRunner(const SoakOptions& options) : options_(options), random_(options.Seed) {}

    SoakFigures Run() {
        // Otherwise the peak would include what the process held before this run.
        ResetPeakLiveHeapBytes();
        while (figures_.Fault.empty() && figures_.GameSeconds < options_.GameSeconds) RunGame();
        figures_.PeakLiveBytes = PeakLiveHeapBytes();
        figures_.ClockSeconds = static_cast<double>(clockUs_) / 1e6;
        return figures_;
    }

private:
    void RunGame() {
        // GamesStarted is raised only after the world is built, so the first game is number 0 here
        // but 1 in Settled and Report.
        gameSeed_ = GameSeed(options_.Seed, figures_.GamesStarted);
        // Must come before SoakWorld, which builds the game from this generator.
        SetRandSeed(gameSeed_);
        SoakWorld world(testdata::DataDir());
        ++figures_.GamesStarted;
        TGame& game = world.Game();
        THero& hero = *game.Hero;
        SoakPlayer player(game, world.Controls(), random_,
                          random_.Uniform(options_.MeetDinoAfterMin, options_.MeetDinoAfterMax));
        StepTimer tick(TickSteps);  // the shell's status tick, which ticks the hero
        GameFrames frames(game);

        double gameTime = 0;
        double endsAt = 0;  // once over: when the player quits
        bool over = false;
        // Counted per game, unlike figures_.Frames, because each game has its own warm-up.
        std::uint64_t gameFrames = 0;
        std::uint64_t gameLateAllocations = 0;
        std::size_t settled = 0;

        // A finished game runs on until endsAt; the run's total time can cut any game short.
        while (figures_.GameSeconds < options_.GameSeconds && !(over && gameTime >= endsAt)) {
            player.Play(gameTime, over);
            const double real = RealFrameSeconds(random_);
            // The uncapped time: a stall of 2 s adds 2,000,000 here, but only the cap to the game
            // time.
            clockUs_ += static_cast<std::uint64_t>(real * 1e6);
            if (real > MaxDeltaTime) ++figures_.Stalls;

            // The shell's frame: as many fixed steps of the scene and the game as the capped frame
            // time holds, each followed by the game's clocks: every 18th step the status tick.
            const std::uint64_t allocationsBefore = HeapAllocations();
            const double dt = CappedDeltaTime(real);
            // On the stack, so the snapshot adds nothing to the allocations being counted. It
            // needs at least 40 items in game.Food.
            std::array<glm::vec3, 40> food{};
            for (std::size_t i = 0; i < food.size(); ++i) food[i] = game.Food[i]->Position;
            frames.Advance(game, dt, [&] {
                // Read before the step: a bite shows as a spent cooldown jumping to the full
                // HurtPause, so the steps that count it down again are not taken for bites.
                const int cooldown = hero.HurtCooldown;
                FixedGameStep(world.Scene(), game, world.Controls());
                if (cooldown <= 0 && hero.HurtCooldown == hero.HurtPause) ++figures_.Bites;
                // Leaves only this step's callback; the frame goes on.
                if (!tick.Step()) return;
                const TTile& tile = *game.World->Map->Tiles[hero.CellRow][hero.CellCol];
                // Looked at before the tick, with the water level the hero brings into it.
                if (tile.IsWater && hero.Water < 100) ++figures_.DrinkingTicks;
                hero.Tick();
                ++figures_.Ticks;
                // The dead game keeps ticking, so without over it would be counted again and
                // endsAt pushed back at each tick.
                if (IsGameOver(hero.Live) && !over) {
                    over = true;
                    ++figures_.GamesOver;
                    endsAt = gameTime + random_.Uniform(options_.DeadSecondsMin, options_.DeadSecondsMax);
                }
            });
            // Covers the game's steps only: the player's key sets came before, the hook and the
            // checks come after.
            const std::uint64_t allocations = HeapAllocations() - allocationsBefore;

            // An item that has changed place during the frame counts as eaten.
            for (std::size_t i = 0; i < food.size(); ++i) figures_.FoodEaten += food[i] != game.Food[i]->Position;
            gameTime += dt;
            figures_.GameSeconds += dt;
            ++figures_.Frames;
            ++gameFrames;

            if (options_.AfterFrame) options_.AfterFrame(game, figures_.Frames);
            std::string fault = FindFault(game);
            // Frame 600 sets the level that this game's later frames are measured against; late
            // frames begin at 601.
            if (fault.empty() && gameFrames == WarmUpFrames) {
                settled = LiveHeapBytes();
                fault = Settled(settled);
            } else if (fault.empty() && gameFrames > WarmUpFrames) {
                ++figures_.LateFrames;
                figures_.LateAllocations += allocations;
                // The limit applies to this total for one game, not to the sum in figures_, which
                // grows with every game.
                gameLateAllocations += allocations;
                fault = Late(gameLateAllocations, settled);
            }
            if (!fault.empty()) {
                Report(fault, gameTime);
                // Leaves without noting the hero's place; the fault also ends the loop in Run.
                return;
            }
        }
        figures_.LastHeroX = hero.Position.x;
        figures_.LastHeroZ = hero.Position.z;
    }

    // A new game must settle where the first one did: nothing stays behind from the games before.
    std::string Settled(std::size_t bytes) {
        if (figures_.GamesStarted == 1) {
            firstSettled_ = figures_.SettledBytesMin = figures_.SettledBytesMax = bytes;
            return {};
        }
        figures_.SettledBytesMin = std::min(figures_.SettledBytesMin, bytes);
        figures_.SettledBytesMax = std::max(figures_.SettledBytesMax, bytes);
        // Compared with the first game, not the one before, so that a small leak in each game adds
        // up until it shows.
        if (bytes <= firstSettled_ + LiveHeapSlack) return {};
        std::ostringstream text;
        text << "settled heap = " << bytes << " bytes, the first game's " << firstSettled_;
        return text.str();
    }

    std::string Late(std::uint64_t allocations, std::size_t settled) {
        const std::size_t live = LiveHeapBytes();
        // The sizes are unsigned: a heap below the settled level would wrap round to a huge growth
        // without this test.
        const std::size_t growth = live > settled ? live - settled : 0;
        figures_.LateGrowthMax = std::max(figures_.LateGrowthMax, growth);
        // Both limits are inclusive: 32 allocations pass, 33 fail.
        if (allocations <= LateAllocationLimit && growth <= LiveHeapSlack) return {};
        std::ostringstream text;
        // If both limits are broken, only the allocations are named.
        if (allocations > LateAllocationLimit) {
            text << "heap allocations after the warm-up = " << allocations;
        } else {
            text << "live heap = " << live << " bytes, " << growth << " above the settled " << settled;
        }
        return text.str();
    }

    void Report(const std::string& fault, double gameTime) {
        std::ostringstream text;
        // Names both seeds: the first repeats the whole run, the second is the one this game was
        // built from.
        text << "seed " << options_.Seed << ", game " << figures_.GamesStarted << " (random seed " << gameSeed_
             << "), frame " << figures_.Frames << " (" << gameTime << " s into the game): " << fault;
        figures_.Fault = text.str();
    }

    // Held by reference, so the options must outlive the runner.
    const SoakOptions& options_;
    SoakRandom random_;
    SoakFigures figures_;
    // Whole microseconds; the fraction of each frame is dropped.
    std::uint64_t clockUs_ = 0;
    std::uint32_t gameSeed_ = 0;
    std::size_t firstSettled_ = 0;
};

}  // namespace

SoakFigures RunSoak(const SoakOptions& Options) {
    // The runner lives for this one statement, well within the life of Options, and the figures
    // are returned by value.
    return SoakRunner(Options).Run();
}

}  // namespace soak
