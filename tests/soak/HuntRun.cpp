/*
 * Plays a seeded game frame by frame and reports when the hero's Live first falls. Each frame
 * first asks the script, then lets GameFrames run its fixed steps through the callback. The steps
 * it returns are summed, so script time and bite time follow the game rather than the frames.
 */
#include "tests/soak/HuntRun.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/session/GameFrames.h"
#include "shell/session/GameStep.h"
#include "tests/TestData.h"
#include "utils/Random.h"

namespace soak {

namespace {
// The generator is seeded before the world that draws from it is built.
std::uint32_t Seeded(std::uint32_t seed) {
    SetRandSeed(seed);
    return seed;
}
}  // namespace

// The comma operator finishes the seeding before DataDir() is called and world_ is built; seeding
// in the constructor body would come too late.
ScriptedGame::ScriptedGame(std::uint32_t seed) : world_((Seeded(seed), testdata::DataDir())) {}

HuntResult ScriptedGame::Run(double framesPerSecond, double seconds, const HeroScript& script, bool stopAtBite) {
    TGame& game = world_.Game();
    const float startLive = game.Hero->Live;
    GameFrames frames(game);
    HuntResult result;
    const double frameSeconds = 1.0 / framesPerSecond;
    // Whole frames only, counted rather than summed, so every rate ends on the same step.
    const auto frameCount = static_cast<std::uint64_t>(seconds * framesPerSecond + 0.5);
    for (std::uint64_t frame = 0; frame < frameCount; ++frame) {
        if (script) script(world_, static_cast<double>(result.Steps) * StepSeconds);
        result.Steps += static_cast<std::uint64_t>(
            frames.Advance(game, frameSeconds, [&] { FixedGameStep(world_.Scene(), game, world_.Controls()); }));
        if (!result.Bitten && game.Hero->Live < startLive) {
            result.Bitten = true;
            // Steps already holds this whole frame, so the time is that of the frame's end, not of
            // the exact step of the bite.
            result.SecondsToBite = static_cast<double>(result.Steps) * StepSeconds;
            if (stopAtBite) break;
        }
    }
    return result;
}

HuntResult RunHunt(std::uint32_t seed, double framesPerSecond, double seconds, const HeroScript& script) {
    ScriptedGame game(seed);
    return game.Run(framesPerSecond, seconds, script, true);
}

}  // namespace soak
