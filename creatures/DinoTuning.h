// The dinosaur's build and pace in one place: TDino takes them, and the enemy tests play a walker
// built the same way.
#pragma once

#include "creatures/u_Enemy.h"
#include "terrain/u_Map.h"

#include <memory>

struct TDinoTuning {
    // The footprint (TShape's MinX, MaxZ, MaxX, MinZ) and its height.
    float ShapeMinX = -70;
    float ShapeMaxZ = 70;
    float ShapeMaxX = 70;
    float ShapeMinZ = -70;
    float ShapeHeight = 15;
    float FootOffset = -42;  // added to Position.y to give the feet
    float BaseSpeed = 300;   // units per second at SpeedFactor 1
    float StepHeight = 80;   // measured from the origin, not the feet
    int Life = 20;
    int Interval = 30;  // milliseconds per animation frame, body and head
    // The bite's jaws snap shut at 0.52 of its cycle (the action clip's jaw keys in the data).
    double JawsClosePhase = 0.52;
    // Asleep for the game's first steps (10 s), whatever the hero's spawn.
    int SleepSteps = 600;
    // Steps awake until the threat reaches its cap, and the gentle game's.
    float ThreatSteps = 10 * 60 * 60;
    float GentleThreatSteps = 20 * 60 * 60;
    float PaceAtStart = 0.5f;
    float PaceAtCap = 1.35f;
    float TurnAtCap = 1.5f;
    float FarPaceAtCap = 1.15f;
};

inline constexpr TDinoTuning DinoTuning{};

// The body and the pace: footprint, feet, speed, step height, life, the sleep at the start and the
// threat's growth. The clips' Interval and the jaws' phase are the caller's.
inline void TuneBodyAsDino(TEnemy& enemy, const TDinoTuning& tuning = DinoTuning) {
    enemy.Shape = std::make_unique<TShape>(tuning.ShapeMinX, tuning.ShapeMaxZ, tuning.ShapeMaxX, tuning.ShapeMinZ,
                                           tuning.ShapeHeight);
    enemy.FootOffset = tuning.FootOffset;
    enemy.BaseSpeed = tuning.BaseSpeed;
    enemy.StepHeight = tuning.StepHeight;
    enemy.Life = tuning.Life;
    enemy.SleepSteps = tuning.SleepSteps;
    enemy.ThreatPerStep = 1 / tuning.ThreatSteps;
    enemy.PaceAtStart = tuning.PaceAtStart;
    enemy.PaceAtCap = tuning.PaceAtCap;
    enemy.TurnAtCap = tuning.TurnAtCap;
    enemy.FarPaceAtCap = tuning.FarPaceAtCap;
}
