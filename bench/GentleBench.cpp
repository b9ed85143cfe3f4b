// How long a game lasts by the usual rules and in the gentle game, for scripted heroes: one who
// stands where the game put him, and one who keeps moving, drinks and eats as a new player does
// (the soak's player, who never seeks the dinosaur out). Seconds of game time to the end, at 60
// frames a second, the game's own clocks on its steps:
//   build/bench/grallow_gentle [FIRST_SEED LAST_SEED [MAX_SECONDS]]
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/session/GameFrames.h"
#include "shell/session/GameRound.h"
#include "shell/session/GameStep.h"
#include "tests/TestData.h"
#include "tests/soak/SoakPlayer.h"
#include "tests/soak/SoakRandom.h"
#include "tests/soak/SoakWorld.h"
#include "utils/Random.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

enum class Hero { Standing, MovingAndDrinking };

// Seconds of game time until the end, or maxSeconds when the hero still lives then.
double GameLength(std::uint32_t seed, bool gentle, Hero kind, double maxSeconds) {
    const testdata::CurrentDir keepDir(std::filesystem::current_path());
    SetRandSeed(seed);
    soak::SoakWorld world(testdata::DataDir());
    TGame& game = world.Game();
    game.SetGentle(gentle);
    soak::SoakRandom random(seed);
    soak::SoakPlayer player(game, world.Controls(), random, 1e9);
    StatusBar bar = BuildStatusBar();
    RoundClocks clocks;
    std::int32_t minutes = 0;
    GameFrames frames(game);
    bool over = false;
    while (!over && static_cast<double>(clocks.Steps) * StepSeconds < maxSeconds) {
        if (kind == Hero::MovingAndDrinking) player.Play(static_cast<double>(clocks.Steps) * StepSeconds, false);
        frames.Advance(game, 1.0 / 60, [&] {
            FixedGameStep(world.Scene(), game, world.Controls());
            over = over || RoundStep(clocks, *game.Hero, bar, minutes);
        });
    }
    return static_cast<double>(clocks.Steps) * StepSeconds;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned first = argc > 2 ? static_cast<unsigned>(std::atoi(argv[1])) : 1;
    const unsigned last = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 40;
    const double maxSeconds = argc > 3 ? std::atof(argv[3]) : 900;
    std::printf("seconds of game time to the end (%.0f: still alive then), seeds %u-%u\n", maxSeconds, first, last);
    std::printf("%-22s %-7s %6s %6s %6s %6s %6s  %s\n", "hero", "rules", "min", "q1", "median", "q3", "max",
                "still alive");
    for (const Hero kind : {Hero::Standing, Hero::MovingAndDrinking}) {
        for (const bool gentle : {false, true}) {
            std::vector<double> lengths;
            int alive = 0;
            for (unsigned seed = first; seed <= last; ++seed) {
                lengths.push_back(GameLength(seed, gentle, kind, maxSeconds));
                alive += lengths.back() >= maxSeconds;
            }
            std::printf("%-22s %-7s %6.0f %6.0f %6.0f %6.0f %6.0f  %d of %zu\n",
                        kind == Hero::Standing ? "standing" : "moving and drinking", gentle ? "gentle" : "usual",
                        Quantile(lengths, 0), Quantile(lengths, 0.25), Quantile(lengths, 0.5), Quantile(lengths, 0.75),
                        Quantile(lengths, 1), alive, lengths.size());
        }
    }
    return 0;
}
