#include "creatures/u_Enemy.h"

#include "creatures/u_Cycle.h"
#include "creatures/u_Hero.h"
#include "creatures/u_PathFind.h"
#include "creatures/u_Step.h"
#include "utils/TarvoUtils.h"
#include "utils/Wide.h"

#include <algorithm>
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
// Degrees per step.
constexpr float WalkTurnRate = 4;
constexpr float RunTurnRate = 7;

// Close quarters: the hero within this, at a height difference under BiteHeight, on the enemy's
// tile or an open neighbouring one. Fast enough a turn there follows a hero who circles it.
constexpr float CloseRange = 260;
constexpr float BiteHeight = 60;
constexpr float CloseTurnRate = 9;
constexpr float BiteTurnRate = 3;
// The bite is drawn for a hero BiteNear to Reach ahead; nearer, the enemy steps back. A bite starts
// with the hero within Reach + BiteStartMargin in front, the enemy closing in while it draws back
// its head; it hurts a hero within Reach + BiteLunge (the clip's lunge) and BiteHalfAngle of the
// heading as the jaws close.
constexpr float BiteNear = 90;
constexpr float BiteStartMargin = 40;
constexpr float BiteLunge = 12;
constexpr float BiteHalfAngle = 45;
constexpr float BackSpeedFactor = -0.6f;
constexpr int BiteDamage = 5;  // each snap in reach; the hero's own cooldown lets every other through

// Vertical motion, per step: gravity and the fastest fall; a climb closes a third of the gap,
// at least MinClimb a step.
constexpr float Gravity = 0.6f;
constexpr float MostFallSpeed = 25;
constexpr float MinClimb = 6;
constexpr float ClimbShare = 2;

// Where a turn or a new clip would put the body into a wall: the moves along the heading and in
// the plane tried instead.
constexpr float FitShifts[] = {20, -20, 40, -40, 60, -60, 80, -80};
constexpr float TurnNudge = 20;

float GroundDistance(const glm::vec3& A, const glm::vec3& B) {
    const Wide dx = static_cast<Wide>(A.x) - B.x;
    const Wide dz = static_cast<Wide>(A.z) - B.z;
    return static_cast<float>(std::sqrt(dx * dx + dz * dz));
}

// The signed short way from one heading to another, -180..180.
float HeadingDifference(float From, float To) {
    float difference = std::fmod(To - From, 360.0f);
    if (difference > 180) difference -= 360;
    if (difference <= -180) difference += 360;
    return difference;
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

void TEnemy::AimAtHero() {
    TargetHeading = static_cast<float>(BearingTo(Hero->Position));
    WrapAngle(TargetHeading);
}

void TEnemy::AimAtCell(int Row, int Col) {
    TargetHeading = static_cast<float>(BearingTo(Map->Tiles[Row][Col]->Position));
    WrapAngle(TargetHeading);
}

void TEnemy::SwitchClip(scene::Actor& Actor, const scene::ActorAnimation* Anim) {
    if (&Actor == this) layoutLeft_ = &Layout();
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

void TEnemy::HoldClips(bool Hold) {
    AnimationMode = Hold ? scene::AnimationMode::aamNone : scene::AnimationMode::aamLoop;
}

namespace {
// The body as Anim draws it.
const TBodyLayout& LayoutOf(const TEnemy& E, const scene::ActorAnimation* Anim) {
    if (Anim != nullptr && (Anim == E.ActionAnim || Anim == E.ChargeAnim)) return CrouchLayout;
    if (Anim != nullptr && Anim == E.RunAnim) return RunLayout;
    return WalkLayout;
}
}  // namespace

const TBodyLayout& TEnemy::Layout() const { return LayoutOf(*this, CurrentAnim); }

bool TEnemy::SwitchIfFits(const scene::ActorAnimation* Anim) {
    if (Anim == CurrentAnim) return true;
    const TBodyLayout& layout = LayoutOf(*this, Anim);
    if (&layout == &Layout()) {
        setAnimation(Anim);
        return true;
    }
    const glm::vec2 along = HeadingVector(Heading);
    float ground = 0;
    TBodyPlace place = Place();
    bool fits = CanStand(layout, place, ground);
    for (std::size_t i = 0; !fits && i < std::size(FitShifts); ++i) {
        place = {Position.x + FitShifts[i] * along.x, Position.z + FitShifts[i] * along.y, Heading};
        fits = CanStand(layout, place, ground);
    }
    if (!fits) return false;
    Position.x = place.X;
    Position.z = place.Z;
    setAnimation(Anim);
    return true;
}

const scene::ActorAnimation* TEnemy::RunningAnim() const {
    return ChargeAnim != nullptr && HeroDistance < ChargeDistance ? ChargeAnim : RunAnim;
}

float TEnemy::StandOffSpeed() const {
    if (HeroDistance < BiteNear) return BackSpeedFactor;
    return HeroDistance >= Shape->Reach ? RunSpeedFactor : 0;
}

bool TEnemy::HeroOnOpenTile() const {
    const int dr = Hero->CellRow - CellRow;
    const int dc = Hero->CellCol - CellCol;
    if (dr == 0 && dc == 0) return true;
    if (std::abs(dr) > 1 || std::abs(dc) > 1) return false;
    const auto open = [&](int r, int c) { return Map->Tiles[r][c]->IsFree; };
    if (!open(Hero->CellRow, Hero->CellCol)) return false;
    return dr == 0 || dc == 0 || (open(CellRow + dr, CellCol) && open(CellRow, CellCol + dc));
}

bool TEnemy::AtCloseQuarters() const {
    const float feet = static_cast<float>(static_cast<Wide>(Position.y) + FootOffset);
    return HeroDistance < CloseRange && std::abs(Hero->Position.y - feet) < BiteHeight && HeroOnOpenTile();
}

void TEnemy::Attack() {
    NextRow = CellRow;
    NextCol = CellCol;
    AimAtHero();
    TurnRate = CloseTurnRate;
    SpeedFactor = StandOffSpeed();
    const bool inFront = std::abs(HeadingDifference(Heading, TargetHeading)) <= BiteHalfAngle;
    // Also where the body, drawn long, can come no nearer.
    const bool near = HeroDistance < std::max(Shape->Reach + BiteStartMargin, Layout().EyeFront + HeroClearance / 4);
    if (inFront && near && SwitchIfFits(ActionAnim)) {
        // A new bite, or the next snap of the clip that is playing.
        BiteUnderway = true;
        BiteLastPhase = CyclePhase(*this);
    } else {
        (void)SwitchIfFits(RunningAnim());
    }
}

bool TEnemy::BiteLands() const {
    const float feet = static_cast<float>(static_cast<Wide>(Position.y) + FootOffset);
    const float off = std::abs(HeadingDifference(Heading, static_cast<float>(BearingTo(Hero->Position))));
    return HeroDistance <= Shape->Reach + BiteLunge && off <= BiteHalfAngle &&
           std::abs(Hero->Position.y - feet) < BiteHeight && HeroOnOpenTile();
}

void TEnemy::Bite() {
    AimAtHero();
    TurnRate = BiteTurnRate;
    SpeedFactor = StandOffSpeed();  // closing in as the head draws back
    const double phase = CyclePhase(*this);
    if (CrossedMark(BiteLastPhase, phase, JawsClosePhase)) {
        BiteUnderway = false;
        if (BiteLands()) Hero->HurtFrom(BiteDamage, Position);
    }
    BiteLastPhase = phase;
}

void TEnemy::Progress(float DeltaTime) {
    HeroDistance = GroundDistance(Position, Hero->Position);
    if (Life <= 0 || !Visible) return;
    if (SleepSteps > 0) {
        HoldClips(--SleepSteps > 0);
        Settle();
        KeepHeroOut();
        return;
    }
    Threat = std::min(1.0f, Threat + ThreatPerStep);

    (void)Map->CellAt(CellRow, CellCol, Position.x, Position.z);
    if (CurrentAnim != ActionAnim) BiteUnderway = false;
    if (BiteUnderway) {
        Bite();
    } else if (AtCloseQuarters()) {
        Attack();
    } else {
        FollowRoute();
        ChooseGait();
    }
    TurnRate = static_cast<float>(TurnRate * (1 + (static_cast<Wide>(TurnAtCap) - 1) * Threat));
    Turn();
    const TStepTarget Target = StepAlongHeading(DeltaTime);
    StepTo(Target.X, Target.Z);
    Settle();
    KeepHeroOut();
}

bool TEnemy::ArrivedAtNextCell() const {
    const glm::vec3& P = Map->Tiles[NextRow][NextCol]->Position;
    return static_cast<Wide>(P.x) - ArrivalHalfWidth < Position.x &&
           Position.x < static_cast<Wide>(P.x) + ArrivalHalfWidth &&
           static_cast<Wide>(P.z) - ArrivalHalfWidth < Position.z &&
           Position.z < static_cast<Wide>(P.z) + ArrivalHalfWidth;
}

void TEnemy::FollowRoute() {
    if (Hero->CellRow == CellRow && Hero->CellCol == CellCol) {
        // On the enemy's own tile but not near enough to fight: straight at the hero.
        NextRow = CellRow;
        NextCol = CellCol;
        AimAtHero();
        return;
    }
    // Without any route yet there is no entry to steer to; the heading is kept.
    const bool OnRoute = PathIndex >= 0 && PathIndex < static_cast<int>(Path.size());
    if (Hero->CellRow != GoalRow || Hero->CellCol != GoalCol) {
        GoalRow = Hero->CellRow;
        GoalCol = Hero->CellCol;
        keptPath_ = Path;
        const std::int32_t keptLength = PathLength;
        const int keptIndex = PathIndex;
        if (FindPath(CellRow, CellCol, GoalRow, GoalCol)) {
            if (OnRoute && KeepRoute(keptLength, keptIndex)) return;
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

bool TEnemy::KeepRoute(std::int32_t KeptLength, int KeptIndex) {
    // The kept route from the cell the enemy stands in, to the hero's new cell: cut short where
    // it passes that cell, or one step longer where that cell borders its end.
    std::vector<TCell>& kept = keptPath_;
    if (KeptLength <= 0 || static_cast<int>(kept.size()) != KeptLength + 1) return false;
    int here = -1;
    for (int k = std::max(0, KeptIndex - 1); k <= std::min(KeptIndex, KeptLength); ++k) {
        if (kept[static_cast<std::size_t>(k)] == TCell{CellRow, CellCol}) here = k;
    }
    if (here < 0) return false;
    const TCell goal{GoalRow, GoalCol};
    int end = -1;
    for (int k = here + 1; k <= KeptLength; ++k) {
        if (kept[static_cast<std::size_t>(k)] == goal) end = k;
    }
    if (end < 0) {
        const TCell last = kept.back();
        const bool borders = std::abs(last.Row - goal.Row) + std::abs(last.Col - goal.Col) == 1;
        const float rise = Map->Tiles[goal.Row][goal.Col]->Height - Map->Tiles[last.Row][last.Col]->Height;
        if (!borders || Map->Maze[goal.Row][goal.Col] || rise >= UnclimbableRise(StepHeight, FootOffset)) return false;
        kept.push_back(goal);
        end = KeptLength + 1;
    }
    if (end - here > PathLength) return false;
    kept.resize(static_cast<std::size_t>(end) + 1);
    std::swap(Path, kept);
    PathLength = end;
    PathIndex = std::min(KeptIndex, end);
    NextRow = Path[static_cast<std::size_t>(PathIndex)].Row;
    NextCol = Path[static_cast<std::size_t>(PathIndex)].Col;
    AimAtCell(NextRow, NextCol);
    return true;
}

void TEnemy::ChooseGait() {
    const bool walk = WalkOnly || HeroDistance >= RunDistance + (Running() ? WalkAgainMargin : 0);
    const scene::ActorAnimation* gait = walk ? WalkAnim : RunningAnim();
    if (!SwitchIfFits(gait) && !walk) (void)SwitchIfFits(RunAnim);
    const bool running = Running();
    SpeedFactor = running ? RunSpeedFactor : WalkSpeedFactor;
    TurnRate = running ? RunTurnRate : WalkTurnRate;
}

void TEnemy::Turn() {
    const float difference = HeadingDifference(Heading, TargetHeading);
    float heading = TargetHeading;
    if (std::abs(difference) > TurnRate) {
        const bool nearlyBehind = std::abs(difference) > 180 - KeepTurnWithin;
        if (!nearlyBehind || TurnSign == 0) TurnSign = difference > 0 ? 1 : -1;
        heading = Heading + static_cast<float>(TurnSign) * TurnRate;
    }
    WrapAngle(heading);
    if (heading != Heading) {
        // Turned about the origin, about the body's middle, or moved a little; else not at all.
        const TBodyLayout& layout = Layout();
        const float middle = (layout.Front - layout.Back) / 2;
        const glm::vec2 before = HeadingVector(Heading);
        const glm::vec2 after = HeadingVector(heading);
        const glm::vec2 pivot = glm::vec2(Position.x, Position.z) + middle * (before - after);
        const TBodyPlace tries[] = {{Position.x, Position.z, heading},
                                    {pivot.x, pivot.y, heading},
                                    {Position.x + TurnNudge, Position.z, heading},
                                    {Position.x - TurnNudge, Position.z, heading},
                                    {Position.x, Position.z + TurnNudge, heading},
                                    {Position.x, Position.z - TurnNudge, heading}};
        float ground = 0;
        for (const TBodyPlace& place : tries) {
            if (!CanStand(layout, place, ground)) continue;
            Position.x = place.X;
            Position.z = place.Z;
            Heading = heading;
            break;
        }
    }
    SetRollAngle(Heading);
}

TStepTarget TEnemy::StepAlongHeading(float DeltaTime) {
    const float A = static_cast<float>(Heading * kRadiansPerDegree);
    SinHeading = std::sin(A);
    CosHeading = std::cos(A);
    // The threat sets the pace of the hunt near the hero; the walk from afar starts at full speed
    // and quickens a little, so a hero who keeps far ahead is gained on in the end.
    const Wide pace = HeroDistance >= RunDistance ? 1 + (static_cast<Wide>(FarPaceAtCap) - 1) * Threat
                                                  : PaceAtStart + (static_cast<Wide>(PaceAtCap) - PaceAtStart) * Threat;
    const float Step = static_cast<float>(static_cast<Wide>(SpeedFactor) * BaseSpeed * DeltaTime * pace);
    return {static_cast<float>(static_cast<Wide>(SinHeading) * Step + Position.x),
            static_cast<float>(static_cast<Wide>(CosHeading) * Step + Position.z)};
}

bool TEnemy::CanStand(const TBodyLayout& Layout, const TBodyPlace& Place, float& GroundHeight) const {
    if (!GroundUnderFeet(*Map, Layout, Place, GroundHeight)) return false;
    if (static_cast<Wide>(GroundHeight) - Position.y >= StepHeight) return false;
    if (!BodyClearOfWalls(*Map, Layout, Place)) return false;
    // A hero well below its feet (in a pit it stands at the rim of) is no bar: it goes on over
    // and down, the hero shoved aside, to fight on the same ground.
    const float feet = static_cast<float>(static_cast<Wide>(Position.y) + FootOffset);
    if (Hero->Position.y <= feet - BiteHeight) return true;
    const float above = Hero->Position.y - feet;
    const float now = Depth(Outline(this->Layout(), this->Place(), above), Hero->Position.x, Hero->Position.z);
    const float then = Depth(Outline(Layout, Place, above), Hero->Position.x, Hero->Position.z);
    return then <= std::max(now, 0.0f) + 0.01f;
}

TBodyOutline TEnemy::Outline(const TBodyLayout& Layout, const TBodyPlace& Place, float HeroAbove) const {
    return OutlineOf(Layout, Place, HeroAbove, Blending() ? layoutLeft_ : nullptr);
}

void TEnemy::StepTo(float NewX, float NewZ) {
    const TBodyLayout& layout = Layout();
    float ground = 0;
    (void)StepTries(Position, NewX, NewZ, [&](float x, float z) { return CanStand(layout, {x, z, Heading}, ground); });
}

bool TEnemy::GroundUnderBlend(float& Height) {
    ComputeBoneMatrices(bones_);
    const glm::mat4 world = AbsoluteMatrix();
    const scene::SkinnedMesh& mesh = Mesh();
    feet_.resize(FootVertices.size());
    float lowest = 1e30f;
    for (std::size_t k = 0; k < FootVertices.size(); ++k) {
        feet_[k] = glm::vec3(world * glm::vec4(scene::PosedPosition(mesh.Vertices[FootVertices[k]], bones_), 1.0f));
        lowest = std::min(lowest, feet_[k].y);
    }
    Height = -1e30f;
    for (const glm::vec3& p : feet_) {
        if (p.y > lowest + SoleThickness) continue;
        float h = 0;
        if (!GroundAt(*Map, p.x, p.z, h)) return false;
        Height = std::max(Height, h);
    }
    // Where the feet would stand were the lowest sole on that ground.
    Height += static_cast<float>(static_cast<Wide>(Position.y) + FootOffset) - lowest;
    return Height > -1e29f;
}

bool TEnemy::GroundUnderBody(float& Height) {
    if (Soles.empty()) return GroundUnderFeet(*Map, Layout(), Place(), Height);
    if (Blending() && !FootVertices.empty()) return GroundUnderBlend(Height);
    // The frame nearest the pose, wrapped into the clip as its loop shows it.
    long frame = std::lround(FramePosition());
    if (frame > EndFrame()) frame = StartFrame();
    frame = std::clamp(frame, 0L, static_cast<long>(Soles.size()) - 1);
    return GroundUnderSoles(*Map, Soles[static_cast<std::size_t>(frame)], Place(), Height);
}

void TEnemy::Settle() {
    float ground = 0;
    if (GroundUnderBody(ground)) Ground = ground;
    const float feet = static_cast<float>(static_cast<Wide>(Position.y) + FootOffset);
    const float rest = static_cast<float>(static_cast<Wide>(Ground) - FootOffset);
    if (feet > Ground) {
        VertSpeed = std::max(VertSpeed - Gravity, -MostFallSpeed);
        // Down a step it could climb back the foot reaches the lower ground as quickly as a climb;
        // off anything higher it falls.
        const float drop = feet - Ground;
        const float stepDown = drop < UnclimbableRise(StepHeight, FootOffset) ? std::max(MinClimb, drop / ClimbShare) : 0;
        Position.y = std::max(Position.y + std::min(VertSpeed, -stepDown), rest);
        if (Position.y == rest) VertSpeed = 0;
    } else {
        VertSpeed = 0;
        Position.y = std::min(rest, Position.y + std::max(MinClimb, (Ground - feet) / ClimbShare));
    }
}

void TEnemy::KeepHeroOut() {
    const float feet = static_cast<float>(static_cast<Wide>(Position.y) + FootOffset);
    Hero->Obstacle = Outline(Layout(), Place(), Hero->Position.y - feet);
    glm::vec2 out{0};
    const float depth = Depth(Hero->Obstacle, Hero->Position.x, Hero->Position.z, &out);
    if (depth > 0) Hero->ShoveTo(Hero->Position.x + out.x * (depth + 0.5f), Hero->Position.z + out.y * (depth + 0.5f));
}
