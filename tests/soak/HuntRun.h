// A whole game driven frame by frame at a fixed frame rate, as the window drives it, with a
// scripted hero: for the hunt (how soon the dinosaur bites) and for the same play at any rate.
#pragma once

#include "tests/soak/SoakWorld.h"

#include <cstdint>
#include <functional>

namespace soak {

// Sets the controls for the frame that starts at `seconds` of game time (whole steps so far).
using HeroScript = std::function<void(SoakWorld&, double seconds)>;

struct HuntResult {
    bool Bitten = false;
    double SecondsToBite = 0;  // game time after the frame in which Live first fell
    std::uint64_t Steps = 0;
};

class ScriptedGame {
public:
    // The game of `seed`, built as the shell builds it from the generated data.
    explicit ScriptedGame(std::uint32_t seed);

    // Runs frames of 1 / framesPerSecond until `seconds` of game time have passed, or until the
    // first bite when stopAtBite. The script (may be empty: the hero stands) is asked before
    // every frame.
    HuntResult Run(double framesPerSecond, double seconds, const HeroScript& script, bool stopAtBite);

    [[nodiscard]] SoakWorld& World() { return world_; }
    [[nodiscard]] TGame& Game() { return world_.Game(); }

private:
    SoakWorld world_;
};

// The game of `seed` until the first bite, at most `seconds`.
[[nodiscard]] HuntResult RunHunt(std::uint32_t seed, double framesPerSecond, double seconds,
                                 const HeroScript& script = {});

}  // namespace soak
