// The hunt: a whole game driven frame by frame at a fixed frame rate, as the window drives it,
// with a scripted hero, until the dinosaur first bites or the time runs out.
#pragma once

#include <cstdint>
#include <functional>

class TGame;
namespace soak {
class SoakWorld;
}

namespace soak {

// Sets the controls for the step that starts at `seconds` of game time.
using HeroScript = std::function<void(SoakWorld&, double seconds)>;

struct HuntResult {
    bool Bitten = false;
    double SecondsToBite = 0;  // game time of the frame in which Live first fell
    std::uint64_t Steps = 0;
};

// Builds the game of `seed` and runs it at `framesPerSecond` for at most `seconds`. The script
// (may be empty: the hero stands) is asked before every frame.
[[nodiscard]] HuntResult RunHunt(std::uint32_t seed, double framesPerSecond, double seconds,
                                 const HeroScript& script = {});

}  // namespace soak
