// A creature that hunts the hero: plans a route through the maze, steers along it, turns, climbs
// and falls, and at close quarters (the hero near, on its tile or an open neighbouring one) closes
// in and bites. Its body keeps out of walls and keeps the hero out of it.
#pragma once

#include "creatures/u_Body.h"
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

    // Close quarters, the hero near (AtCloseQuarters): aim at it every step, close in, stand off or
    // step back, and start a bite when it is in reach in front.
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
    float SpeedFactor = 0;  // -0.6 (stepping back), 0, 0.8 or 1.4
    float VertSpeed = 0;    // units per step, up positive
    float StepHeight = 0;   // measured from the origin, not the feet
    float HeroDistance = 0;
    float Heading = 0;  // degrees from +Z towards +X, shown as RollAngle
    float TargetHeading = 0;
    float TurnRate = 0;  // degrees per step
    int TurnSign = 0;    // the way of the last turn: 1 clockwise (up the degrees), -1 back, 0 none yet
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
    bool BiteUnderway = false;  // a bite started and its jaws not yet closed: it plays through
    // Steps still asleep: the game's first seconds are the hero's. Asleep it stands still.
    int SleepSteps = 0;
    // How much more dangerous it has grown with the time awake, 0..1, and how much a step adds;
    // its pace (a factor on its speed within RunDistance of the hero) and its turn (on every turn
    // rate) at threat 0 and 1.
    float Threat = 0;
    float ThreatPerStep = 0;
    float PaceAtStart = 1;
    float PaceAtCap = 1;
    float TurnAtCap = 1;
    float FarPaceAtCap = 1;  // the walk's pace beyond RunDistance at threat 1 (1 at 0)
    // Where the soles stand in each skeleton frame, and the feet's vertices; empty: anywhere in the
    // stride's reach.
    std::vector<TSoleSpan> Soles;
    std::vector<std::uint32_t> FootVertices;

    // Whether the hero is near enough to fight: within CloseRange on the enemy's own tile or an
    // open neighbouring one, at a height it can bite across.
    [[nodiscard]] bool AtCloseQuarters() const;
    // The body as the current clip draws it.
    [[nodiscard]] const TBodyLayout& Layout() const;
    [[nodiscard]] TBodyPlace Place() const { return {Position.x, Position.z, Heading}; }

protected:
    // Switches Actor to Anim; between run and charge at the phase Actor had.
    // Of the body, notes the layout it leaves.
    void SwitchClip(scene::Actor& Actor, const scene::ActorAnimation* Anim);
    // Freezes the clips while asleep, or lets them play again.
    virtual void HoldClips(bool Hold);

private:
    // The run, or near the hero the charge.
    [[nodiscard]] const scene::ActorAnimation* RunningAnim() const;
    // The heading towards P, degrees, unwrapped and wide.
    [[nodiscard]] Wide BearingTo(const glm::vec3& P) const;
    void AimAtCell(int Row, int Col);
    void AimAtHero();
    // At close quarters: in at the run's pace beyond reach, still within it, back when nearer
    // than the bite is drawn for.
    [[nodiscard]] float StandOffSpeed() const;
    [[nodiscard]] bool ArrivedAtNextCell() const;
    // While the hero is in another cell: a new route when the hero has entered a new cell, else
    // on to the route's next entry on arrival, and the aim kept on the cell being steered to.
    void FollowRoute();
    // After a new search: the route being followed instead, when it reaches the hero's new cell
    // in no more steps (cut short, or one step longer); true when it is kept.
    bool KeepRoute(std::int32_t KeptLength, int KeptIndex);
    // Walk while the hero is far, run when it is near; a margin keeps it running.
    void ChooseGait();
    // A bite under way: it plays through to the jaws closing, which hurt a hero then in reach and
    // in front.
    void Bite();
    [[nodiscard]] bool BiteLands() const;
    // The hero's tile is the enemy's own or an open neighbour (diagonal ones with both tiles
    // between open), so no bite goes through a wall.
    [[nodiscard]] bool HeroOnOpenTile() const;
    // Switches to Anim when the body as Anim draws it fits where the enemy stands, moved along its
    // heading if need be; false (the clip kept) when it fits nowhere near.
    bool SwitchIfFits(const scene::ActorAnimation* Anim);
    // Towards TargetHeading by TurnRate the short way, onto it when nearer than that; nearly
    // straight behind, the way it turned last; turned about the body's middle, or moved a little,
    // where the tail or the head would swing into a wall, and not turned where neither helps.
    // Shown as RollAngle.
    void Turn();
    // Where this step's move along the heading leads; sets SinHeading and CosHeading.
    [[nodiscard]] TStepTarget StepAlongHeading(float DeltaTime);
    // Whether the body may stand at Place: out of walls, its feet's ground climbable, and no
    // deeper into the hero than now.
    [[nodiscard]] bool CanStand(const TBodyLayout& Layout, const TBodyPlace& Place, float& GroundHeight) const;
    // The step towards (NewX, NewZ), whole or sliding along one axis.
    void StepTo(float NewX, float NewZ);
    // The ground the feet stand on: the highest under the soles that are down in this frame; in a
    // blend between clips, under the posed feet, raised by as much as the pose reaches lower.
    [[nodiscard]] bool GroundUnderBody(float& Height);
    [[nodiscard]] bool GroundUnderBlend(float& Height);
    // Feet below the ground under them climb quickly; above it they step down as quickly where it
    // could climb back, and fall with gravity from higher.
    void Settle();
    // Tells the hero where the body stands and shoves it out if the body has come over it.
    void KeepHeroOut();

    // The outline at Place as Layout draws the body, also covering the clip left while blending.
    [[nodiscard]] TBodyOutline Outline(const TBodyLayout& Layout, const TBodyPlace& Place, float HeroAbove) const;

    std::vector<TCell> keptPath_;  // the route before the last search
    // The body as the clip it last left draws it: while the pose blends from that clip, the outline
    // covers both.
    const TBodyLayout* layoutLeft_ = nullptr;
    std::vector<glm::mat4> bones_;  // the pose of a blend
    std::vector<glm::vec3> feet_;   // and its feet
};
