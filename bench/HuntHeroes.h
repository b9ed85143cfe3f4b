// Scripted heroes for the hunt bench: eight ways a player meets the dinosaur, each driving the
// game's own controls, and a watch that notes when the dinosaur stops getting anywhere.
#pragma once

#include "tests/soak/HuntRun.h"

#include <array>
#include <cstdint>
#include <string>

namespace hunt {

enum class HeroKind { Stand, WalkFar, RandomWalk, Flee, FleeSprint, Water, Terrace, WallPit };
inline constexpr std::array<HeroKind, 8> AllHeroes{HeroKind::Stand,      HeroKind::WalkFar, HeroKind::RandomWalk,
                                                   HeroKind::Flee,       HeroKind::FleeSprint, HeroKind::Water,
                                                   HeroKind::Terrace,    HeroKind::WallPit};
[[nodiscard]] const char* HeroName(HeroKind Kind);

struct RunResult {
    bool Bitten = false;
    double SecondsToBite = 0;
    bool Stuck = false;       // 10 s without getting anywhere, outside the hero's cell
    double StuckAt = 0;       // game seconds when the 10 s were full
    std::string Cause;        // why, as the watch reads it then
    bool HadTarget = true;    // false when the map offered no such place (no wall pit, ...)
    int Roars = 0;            // changes from walking to running
    int MostRoarsIn10s = 0;   // the most of them within any 10 s
};

// One game of `seed` with a hero of `Kind`, until the first bite or `Seconds` of game time at
// 60 frames a second.
[[nodiscard]] RunResult RunHero(HeroKind Kind, std::uint32_t Seed, double Seconds);

}  // namespace hunt
