// A creature that hunts the hero: plans a route through the maze, steers along it, turns, climbs
// and falls, and bites when it shares the hero's cell.
#pragma once

#include "platform/scene/Actor.h"
#include "terrain/u_Map.h"
#include "utils/Wide.h"

#include <cstdint>
#include <memory>
#include <vector>

class THero;
struct TStepTarget;

class TEnemy : public scene::Actor {
public:
    // Stores the map and the hero (both observed); the subclass sets up the rest.
    TEnemy(THero& Hero, TMap& Map);

    // Close quarters, while the enemy shares the hero's cell: chase or bite.
    virtual void Attack();
    // Switches to Anim unless it is the current animation; a null Anim switches nothing but is
    // still recorded. Between run and charge the stride's phase is kept.
    virtual void setAnimation(const scene::ActorAnimation* Anim);
    // Running or charging.
    [[nodiscard]] bool Running() const { return IsStride(CurrentAnim); }
    [[nodiscard]] bool IsStride(const scene::ActorAnimation* Anim) const {
        return Anim != nullptr && (Anim == RunAnim || Anim == ChargeAnim);
    }

    // One step of DeltaTime seconds.
    void Progress(float DeltaTime);
    // A route from (FromRow, FromCol) to (GoalRow, GoalCol) into Path and PathLength.
    bool FindPath(int FromRow, int FromCol, int GoalRow, int GoalCol);

    int Life = 0;
    int CellRow = 0;
    int CellCol = 0;
    float SinHeading = 0;
    float CosHeading = 0;
    float BaseSpeed = 0;    // units per second at SpeedFactor 1
    float SpeedFactor = 0;  // 0, 0.8, 1 or 1.4
    float VertSpeed = 0;    // units per step, up positive
    float StepHeight = 0;   // measured from the origin, not the feet
    float HeroDistance = 0;
    float Heading = 0;  // degrees from +Z towards +X, shown as RollAngle
    float TargetHeading = 0;
    float TurnRate = 0;  // degrees per step
    int TurnSign = 0;    // the way of the last turn: 1 clockwise (up the degrees), -1 back, 0 none yet
    float AimCountdown = 0;
    float JitterCountdown = 0;
    float AimJitter = 0;
    float FootOffset = 0;  // added to Position.y to give the feet
    bool WalkOnly = false;  // the gentle game: it walks also when near the hero
    float Ground = 0;
    TMap* Map = nullptr;
    THero* Hero = nullptr;
    const scene::ActorAnimation* WalkAnim = nullptr;
    const scene::ActorAnimation* RunAnim = nullptr;
    const scene::ActorAnimation* ActionAnim = nullptr;
    // The run's last strides near the hero, head low; null: the run goes on to the bite.
    const scene::ActorAnimation* ChargeAnim = nullptr;
    const scene::ActorAnimation* CurrentAnim = nullptr;
    std::unique_ptr<TShape> Shape;  // made by the subclass
    std::vector<TCell> Path;
    int GoalRow = 0;
    int GoalCol = 0;
    int PathIndex = 0;
    int NextRow = 0;
    int NextCol = 0;
    std::int32_t PathLength = 0;
    // Where in the bite's cycle the jaws close (0..1): the one moment a snap can hurt.
    double JawsClosePhase = 0.5;
    double BiteLastPhase = 0;  // the bite's phase at the step before

protected:
    // Switches Actor to Anim; between run and charge at the phase Actor had.
    void SwitchClip(scene::Actor& Actor, const scene::ActorAnimation* Anim) const;

private:
    // The run, or near the hero the charge.
    [[nodiscard]] const scene::ActorAnimation* RunningAnim() const;
    // The heading towards P, degrees, unwrapped and wide.
    [[nodiscard]] Wide BearingTo(const glm::vec3& P) const;
    void AimAtCell(int Row, int Col);
    [[nodiscard]] bool ArrivedAtNextCell() const;
    // While the hero is in another cell: a new route when the hero has entered a new cell, else
    // on to the route's next entry on arrival, and the aim kept on the cell being steered to.
    void FollowRoute();
    // Walk while the hero is far, run when it is near; a margin keeps it running.
    void ChooseGait();
    // Towards TargetHeading by TurnRate the short way, onto it when nearer than that; nearly
    // straight behind, the way it turned last. Shown as RollAngle.
    void Turn();
    // Where this step's move along the heading leads; sets SinHeading and CosHeading.
    [[nodiscard]] TStepTarget StepAlongHeading(float DeltaTime);
    // The step against the terrain towards (NewX, NewZ); feet left at or below the new ground
    // climb over the next steps.
    void StepTo(float NewX, float NewZ);
};
