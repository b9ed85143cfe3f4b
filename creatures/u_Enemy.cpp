#include "creatures/u_Enemy.h"

#include "creatures/u_Cycle.h"
#include "creatures/u_Hero.h"
#include "creatures/u_PathFind.h"
#include "creatures/u_Step.h"
#include "utils/Random.h"
#include "utils/TarvoUtils.h"
#include "utils/Wide.h"

#include <cmath>

namespace {

constexpr Wide kDegreesPerRadian = 57.29577951308232L;
constexpr Wide kRadiansPerDegree = 0.017453292519943295L;

// Steering along the route: a cell centre counts as reached strictly inside this square.
constexpr Wide ArrivalHalfWidth = 50;
// Nearer than this (3.2 tiles) the enemy runs instead of walking; once running it walks again only
// beyond the margin, so a hero moving about near the line does not set it roaring again and again.
constexpr float RunDistance = 1280;
constexpr float WalkAgainMargin = 200;
// Nearer than this the run turns into the charge, so the head comes in low, in the hero's view.
constexpr float ChargeDistance = 420;
// Within this of straight behind, the enemy keeps turning the way it turned last: a target that
// flickers across the back cannot make it swing to and fro.
constexpr float KeepTurnWithin = 30;
constexpr float WalkSpeedFactor = 0.8f;
constexpr float RunSpeedFactor = 1.4f;
constexpr float ChaseSpeedFactor = 1;  // in the hero's cell, out of reach
// Degrees per step.
constexpr float WalkTurnRate = 4;
constexpr float RunTurnRate = 7;
constexpr float ChaseTurnRate = 3;
constexpr float BiteTurnRate = 1;
// The aim at the hero and the jitter while biting are refreshed when their countdowns pass
// below 0, so every 27th step.
constexpr float CountdownSteps = 25;
constexpr int BiteDamage = 5;  // each snap in reach; the hero's own cooldown lets every other through
// AimJitter is a whole number of steps of JitterDegrees, up to MaxJitterSteps either way.
constexpr int MaxJitterSteps = 5;
constexpr int JitterDegrees = 4;

float GroundDistance(const glm::vec3& A, const glm::vec3& B) {
    const Wide dx = static_cast<Wide>(A.x) - B.x;
    const Wide dz = static_cast<Wide>(A.z) - B.z;
    return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}

}  // namespace

TEnemy::TEnemy(THero& Hero, TMap& Map) : Map(&Map), Hero(&Hero) {}

bool TEnemy::FindPath(int FromRow, int FromCol, int GoalRow, int GoalCol) {
    // A pit dug into a wall is walkable: standing in one, the enemy still plans its way out.
    const TWalker walker{UnclimbableRise(StepHeight, FootOffset), true};
    return ::FindPath(*Map, Path, PathLength, FromRow, FromCol, GoalRow, GoalCol, walker);
}

Wide TEnemy::BearingTo(const glm::vec3& P) const {
    return ArcTan2(static_cast<Wide>(P.z) - Position.z, static_cast<Wide>(P.x) - Position.x) * kDegreesPerRadian;
}

void TEnemy::AimAtCell(int Row, int Col) {
    TargetHeading = static_cast<float>(BearingTo(Map->Tiles[Row][Col]->Position));
    WrapAngle(TargetHeading);
}

void TEnemy::SwitchClip(scene::Actor& Actor, const scene::ActorAnimation* Anim) const {
    const bool sameStride = Running() && Anim != CurrentAnim && IsStride(Anim);
    const double phase = CyclePhase(Actor);
    Actor.SwitchToAnimation(Anim);
    if (sameStride) SetCyclePhase(Actor, phase);
}

void TEnemy::setAnimation(const scene::ActorAnimation* Anim) {
    if (Anim == CurrentAnim) return;
    SwitchClip(*this, Anim);
    CurrentAnim = Anim;
}

const scene::ActorAnimation* TEnemy::RunningAnim() const {
    return ChargeAnim != nullptr && HeroDistance < ChargeDistance ? ChargeAnim : RunAnim;
}

void TEnemy::Attack() {
    NextRow = CellRow;
    NextCol = CellCol;
    if (AimCountdown >= 0) {
        AimCountdown = static_cast<float>(AimCountdown - 1.0L);
    } else {
        AimCountdown = CountdownSteps;
        TargetHeading = static_cast<float>(BearingTo(Hero->Position) + AimJitter);
        WrapAngle(TargetHeading);
    }
    if (HeroDistance >= Shape->Reach) {
        AimJitter = 0;
        SpeedFactor = ChaseSpeedFactor;
        setAnimation(RunningAnim());
        TurnRate = ChaseTurnRate;
    } else {
        // The hurt lands as the jaws close, not as the bite begins with the mouth still shut.
        if (CurrentAnim == ActionAnim) {
            const double phase = CyclePhase(*this);
            if (CrossedMark(BiteLastPhase, phase, JawsClosePhase)) Hero->Hurt(BiteDamage);
            BiteLastPhase = phase;
        } else {
            setAnimation(ActionAnim);
            BiteLastPhase = CyclePhase(*this);
        }
        SpeedFactor = 0;
        TurnRate = BiteTurnRate;
        if (JitterCountdown >= 0) {
            JitterCountdown = static_cast<float>(JitterCountdown - 1.0L);
        } else {
            JitterCountdown = CountdownSteps;
            AimJitter = static_cast<float>((Random(2 * MaxJitterSteps + 1) - MaxJitterSteps) * JitterDegrees);
        }
    }
}

void TEnemy::Progress(float DeltaTime) {
    HeroDistance = GroundDistance(Position, Hero->Position);
    if (Life <= 0 || !Visible) return;

    (void)Map->CellAt(CellRow, CellCol, Position.x, Position.z);
    if (CellRow == Hero->CellRow && CellCol == Hero->CellCol) {
        Attack();
    } else {
        FollowRoute();
        ChooseGait();
    }
    Turn();
    const TStepTarget Target = StepAlongHeading(DeltaTime);
    FallOneStep(Position.y, VertSpeed, FootOffset, Ground);
    StepTo(Target.X, Target.Z);
}

bool TEnemy::ArrivedAtNextCell() const {
    const glm::vec3& P = Map->Tiles[NextRow][NextCol]->Position;
    return static_cast<Wide>(P.x) - ArrivalHalfWidth < Position.x &&
           Position.x < static_cast<Wide>(P.x) + ArrivalHalfWidth &&
           static_cast<Wide>(P.z) - ArrivalHalfWidth < Position.z &&
           Position.z < static_cast<Wide>(P.z) + ArrivalHalfWidth;
}

void TEnemy::FollowRoute() {
    // Without any route yet there is no entry to steer to; the heading is kept.
    const bool OnRoute = PathIndex >= 0 && PathIndex < static_cast<int>(Path.size());
    if (Hero->CellRow != GoalRow || Hero->CellCol != GoalCol) {
        GoalRow = Hero->CellRow;
        GoalCol = Hero->CellCol;
        if (FindPath(CellRow, CellCol, GoalRow, GoalCol)) {
            PathIndex = 1;
            NextRow = Path[1].Row;
            NextCol = Path[1].Col;
            AimAtCell(NextRow, NextCol);
        }
    } else if (OnRoute && ArrivedAtNextCell()) {
        if (PathIndex < PathLength) ++PathIndex;
        NextRow = Path[PathIndex].Row;
        NextCol = Path[PathIndex].Col;
        AimAtCell(NextRow, NextCol);
    } else if (OnRoute && PathIndex >= 1) {
        // Aiming only on arrival, the first turn carries the dinosaur out of the arrival box
        // and it walks on into a wall; re-aimed every step it rounds the corner.
        AimAtCell(NextRow, NextCol);
    }
}

void TEnemy::ChooseGait() {
    if (WalkOnly || HeroDistance >= RunDistance + (Running() ? WalkAgainMargin : 0)) {
        setAnimation(WalkAnim);
        SpeedFactor = WalkSpeedFactor;
        TurnRate = WalkTurnRate;
    } else {
        setAnimation(RunningAnim());
        SpeedFactor = RunSpeedFactor;
        TurnRate = RunTurnRate;
    }
}

void TEnemy::Turn() {
    // The signed short way round, -180..180.
    float difference = std::fmod(TargetHeading - Heading, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference <= -180) difference += 360;
    if (std::abs(difference) <= TurnRate) {
        Heading = TargetHeading;
    } else {
        const bool nearlyBehind = std::abs(difference) > 180 - KeepTurnWithin;
        if (!nearlyBehind || TurnSign == 0) TurnSign = difference > 0 ? 1 : -1;
        Heading += static_cast<float>(TurnSign) * TurnRate;
    }
    WrapAngle(Heading);
    SetRollAngle(Heading);
}

TStepTarget TEnemy::StepAlongHeading(float DeltaTime) {
    const float A = static_cast<float>(Heading * kRadiansPerDegree);
    SinHeading = std::sin(A);
    CosHeading = std::cos(A);
    const float Step = static_cast<float>(static_cast<Wide>(SpeedFactor) * BaseSpeed * DeltaTime);
    return {static_cast<float>(static_cast<Wide>(SinHeading) * Step + Position.x),
            static_cast<float>(static_cast<Wide>(CosHeading) * Step + Position.z)};
}

void TEnemy::StepTo(float NewX, float NewZ) {
    float H = 0;
    if (!StepAgainstTerrain(*Map, *Shape, StepHeight, Position, NewX, NewZ, H)) return;
    if (static_cast<Wide>(Position.y) + FootOffset <= H) VertSpeed = ClimbSpeed(H, Position.y, FootOffset);
    Ground = H;
}
