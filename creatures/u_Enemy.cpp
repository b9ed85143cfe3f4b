#include "creatures/u_Enemy.h"

#include "creatures/u_Hero.h"
#include "creatures/u_PathFind.h"
#include "creatures/u_Step.h"
#include "utils/Random.h"
#include "utils/TarvoUtils.h"

#include <cmath>

namespace {
constexpr long double kDegreesPerRadian = 57.29577951308232L;
constexpr long double kRadiansPerDegree = 0.017453292519943295L;
}  // namespace

TEnemy::TEnemy(THero& Hero, TMap& Map) : Map(&Map), Hero(&Hero) {}

bool TEnemy::FindPath(int FromRow, int FromCol, int GoalRow, int GoalCol) {
    return ::FindPath(*Map, Path, PathLength, FromRow, FromCol, GoalRow, GoalCol);
}

void TEnemy::AimAtCell(int Row, int Col) {
    const glm::vec3& P = Map->Tiles[Row][Col]->Position;
    TargetHeading = static_cast<float>(
        ArcTan2(static_cast<long double>(P.z) - Position.z, static_cast<long double>(P.x) - Position.x) *
        kDegreesPerRadian);
    WrapAngle(TargetHeading);
}

void TEnemy::setAnimation(const scene::ActorAnimation* Anim) {
    if (Anim == CurrentAnim) return;
    SwitchToAnimation(Anim);
    CurrentAnim = Anim;
}

void TEnemy::Attack() {
    NextRow = CellRow;
    NextCol = CellCol;
    if (AimCountdown >= 0) {
        AimCountdown = static_cast<float>(AimCountdown - 1.0L);
    } else {
        AimCountdown = 25;
        TargetHeading = static_cast<float>(ArcTan2(static_cast<long double>(Hero->Position.z) - Position.z,
                                                   static_cast<long double>(Hero->Position.x) - Position.x) *
                                               kDegreesPerRadian +
                                           AimJitter);
        WrapAngle(TargetHeading);
    }
    if (HeroDistance >= Shape->Reach) {
        AimJitter = 0;
        SpeedFactor = 1;
        setAnimation(RunAnim);
        TurnRate = 3;
    } else {
        Hero->Hurt(5);
        SpeedFactor = 0;
        setAnimation(ActionAnim);
        TurnRate = 1;
        if (JitterCountdown >= 0) {
            JitterCountdown = static_cast<float>(JitterCountdown - 1.0L);
        } else {
            JitterCountdown = 25;
            AimJitter = static_cast<float>((Random(11) - 5) * 4);
        }
    }
}

void TEnemy::Progress(float Dt) {
    using W = long double;
    const W dx = static_cast<W>(Position.x) - Hero->Position.x;
    const W dz = static_cast<W>(Position.z) - Hero->Position.z;
    HeroDistance = static_cast<float>(std::sqrt(dx * dx + dz * dz));
    if (Life <= 0 || !Visible) return;

    (void)Map->CellAt(CellRow, CellCol, Position.x, Position.z);
    if (CellRow == Hero->CellRow && CellCol == Hero->CellCol) {
        Attack();
    } else {
        const glm::vec3& P = Map->Tiles[NextRow][NextCol]->Position;
        const bool Arrived = static_cast<W>(P.x) - 50 < Position.x && Position.x < static_cast<W>(P.x) + 50 &&
                             static_cast<W>(P.z) - 50 < Position.z && Position.z < static_cast<W>(P.z) + 50;
        if (Hero->CellRow != GoalRow || Hero->CellCol != GoalCol) {
            GoalRow = Hero->CellRow;
            GoalCol = Hero->CellCol;
            if (FindPath(CellRow, CellCol, GoalRow, GoalCol)) {
                PathIndex = 1;
                NextRow = Path[1].Row;
                NextCol = Path[1].Col;
                AimAtCell(NextRow, NextCol);
            }
        } else if (Arrived && PathIndex >= 0 && PathIndex < static_cast<int>(Path.size())) {
            // Without any route yet there is no entry to steer to; keep the heading.
            if (PathIndex < PathLength) ++PathIndex;
            NextRow = Path[PathIndex].Row;
            NextCol = Path[PathIndex].Col;
            AimAtCell(NextRow, NextCol);
        } else if (PathIndex >= 1 && PathIndex < static_cast<int>(Path.size())) {
            // Aiming only on arrival, the first turn carries the dinosaur out of the arrival box
            // and it walks on into a wall; re-aimed every step it rounds the corner.
            AimAtCell(NextRow, NextCol);
        }
        if (HeroDistance >= 1280) {
            setAnimation(WalkAnim);
            SpeedFactor = 0.8f;
            TurnRate = 4;
        } else {
            setAnimation(RunAnim);
            SpeedFactor = 1.4f;
            TurnRate = 7;
        }
    }

    (void)TurnTowards(Heading, TargetHeading, TurnRate);
    WrapAngle(Heading);
    SetRollAngle(Heading);

    const float A = static_cast<float>(Heading * kRadiansPerDegree);
    SinHeading = std::sin(A);
    CosHeading = std::cos(A);
    const float Step = static_cast<float>(static_cast<W>(SpeedFactor) * BaseSpeed * Dt);
    const float NewX = static_cast<float>(static_cast<W>(SinHeading) * Step + Position.x);
    const float NewZ = static_cast<float>(static_cast<W>(CosHeading) * Step + Position.z);

    if (VertSpeed > 0) {
        VertSpeed = static_cast<float>(VertSpeed - 0.25L);
    } else {
        VertSpeed = 0;
    }
    if (static_cast<W>(Position.y) + FootOffset > Ground) Position.y = static_cast<float>(Position.y - 2.0L);
    Position.y = static_cast<float>(static_cast<W>(Position.y) + VertSpeed);

    float H = 0;
    if (!StepAgainstTerrain(*Map, *Shape, StepHeight, Position, NewX, NewZ, H)) return;
    if (static_cast<W>(Position.y) + FootOffset <= H) {
        VertSpeed = static_cast<float>((static_cast<W>(H) - Position.y - FootOffset) / 10);
    }
    Ground = H;
}
