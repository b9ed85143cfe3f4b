// Scripted heroes for the hunt bench: ways a player meets the dinosaur, footwork included, each
// driving the game's own controls; a watch that notes when the dinosaur stops getting anywhere, and
// counts of how its bites and its body behave.
#pragma once

#include "tests/soak/HuntRun.h"

#include <array>
#include <cstdint>
#include <string>

namespace hunt {

enum class HeroKind {
    Stand, WalkFar, RandomWalk, Flee, FleeSprint, Water, Terrace, WallPit,
    // Footwork: a step over a tile edge as the dinosaur comes into the tile, the same at a corner of
    // four tiles, a step over an edge every 0.35 s, strafing round it facing it.
    Edge, Corner, TimedEdge, Circle,
    // Fleeing by maze distance from the dinosaur, sprinting when it is near; the same never
    // choosing a refuge in a dead end.
    FleeMaze, FleeMazeOpen,
};
[[nodiscard]] const char* HeroName(HeroKind Kind);

// What a run measures: the first bite, or death with food and water kept up.
enum class RunMode { FirstBite, Death, DeathGentle };

// One row of the bench: a hero, how it is run and for how long.
struct RunPlan {
    HeroKind Kind;
    RunMode Mode;
    double Seconds;  // 0: the bench's length
};

struct RunResult {
    bool Bitten = false;
    double SecondsToBite = 0;
    bool Dead = false;
    double SecondsToDeath = 0;
    bool Stuck = false;       // 10 s without getting anywhere, in the hero's cell or not
    double StuckAt = 0;       // game seconds when the 10 s were full
    std::string Cause;        // why, as the watch reads it then
    bool HadTarget = true;    // false when the map offered no such place (no wall pit, ...)
    int Roars = 0;            // changes from walking to running
    int MostRoarsIn10s = 0;   // the most of them within any 10 s
    int BitesStarted = 0;     // switches into the bite clip
    int BitesDropped = 0;     // switches out of it before the jaws closed
    int Hurts = 0;            // bites that took Live
    int HurtsPointBlank = 0;  // of them, with the two centres under 60 units apart
    int FirstBiteOffDegrees = 0;  // the hero off the dinosaur's heading at the first hurt
    std::uint64_t Steps = 0;
    // Sampled every 8th step, from the posed mesh: the hero's eye inside it, its soles all more
    // than 20 above the ground under them, a sole more than 15 below it, a part in a wall tile.
    std::uint64_t EyeInside = 0;
    std::uint64_t FeetAbove = 0;
    std::uint64_t SoleBelow = 0;
    std::uint64_t WallSteps = 0;
};

// One game of `Seed` as Plan says, at 60 frames a second.
[[nodiscard]] RunResult RunHero(const RunPlan& Plan, std::uint32_t Seed, double Seconds);

}  // namespace hunt
