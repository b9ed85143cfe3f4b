#include "tests/soak/HuntRun.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/GameFrames.h"
#include "shell/GameStep.h"
#include "tests/TestData.h"
#include "tests/soak/SoakWorld.h"
#include "utils/Random.h"

namespace soak {

HuntResult RunHunt(std::uint32_t seed, double framesPerSecond, double seconds, const HeroScript& script) {
    const testdata::CurrentDir keepDir(std::filesystem::current_path());
    SetRandSeed(seed);
    SoakWorld world(testdata::DataDir());
    TGame& game = world.Game();
    const float startLive = game.Hero->Live;
    GameFrames frames(game);
    HuntResult result;
    const double frameSeconds = 1.0 / framesPerSecond;
    for (std::uint64_t frame = 0; frame * frameSeconds < seconds; ++frame) {
        const double now = static_cast<double>(result.Steps) * StepSeconds;
        if (script) script(world, now);
        result.Steps += static_cast<std::uint64_t>(
            frames.Advance(game, frameSeconds, [&] { FixedGameStep(world.Scene(), game, world.Controls()); }));
        if (game.Hero->Live < startLive) {
            result.Bitten = true;
            result.SecondsToBite = static_cast<double>(result.Steps) * StepSeconds;
            break;
        }
    }
    return result;
}

}  // namespace soak
