/*
 * Moves the hero step by step and keeps the four stats. Move turns the held actions into a target,
 * lets the body fall or rise, tries the target against terrain and dinosaur, then tracks the cell
 * and turns the view. Tick runs on a slower beat and reads the cell that Move or ShoveTo last
 * tracked. Hits share HurtCooldown: Hurt starts it and Tick counts it down. Feet at or below
 * Ground count as standing, which both sprinting and jumping require.
 */
#include "creatures/u_Hero.h"

#include "creatures/u_Step.h"
#include "utils/Random.h"
#include "utils/TarvoUtils.h"
#include "utils/Wide.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// At 1/60 s a step this gives 4.5 units, or 9 when sprinting.
constexpr Wide WalkSpeed = 270.0L;  // units per second
constexpr Wide SprintFactor = 2.0L;
constexpr Wide SprintCost = 0.4L;  // Power per step
// Units per step: with steps of a fixed 1/60 s a jump is the same at any frame rate.
constexpr float JumpSpeed = 8;
constexpr float DeadLiftSpeed = 15;  // a dead hero floats up, less the fall step while in the air
constexpr Wide MouseDegreesPerPixel = 0.3L;
constexpr float MaxPitch = 70;   // looking down
constexpr float MinPitch = -85;  // looking up

// Where the walk input leads from Position: Advance along the heading Psi (degrees; negative is
// forward), Side square to it (positive to the right).
TStepTarget WalkTarget(const glm::vec3& Position, Wide Psi, float Side, float Advance) {
    // With Psi 0 and Advance -4.5, A is 0 and only Z changes, by -4.5; B is then 90 degrees, so
    // Side goes straight into X.
    const float A = static_cast<float>(Psi * std::numbers::pi_v<Wide> / 180);
    const float B = static_cast<float>((Psi + 90) * std::numbers::pi_v<Wide> / 180);
    const float X = static_cast<float>(Position.x + std::sin(static_cast<Wide>(A)) * Advance +
                                       std::sin(static_cast<Wide>(B)) * Side);
    const float Z = static_cast<float>(Position.z + std::cos(static_cast<Wide>(A)) * Advance +
                                       std::cos(static_cast<Wide>(B)) * Side);
    return {X, Z};
}

}  // namespace

THero::THero(TMap& Map, input::Controls& Controls) : controls_(&Controls) {
    YawNode = &Add<scene::DummyCube>();
    PitchNode = &YawNode->Add<scene::DummyCube>();
    Camera = &PitchNode->Add<scene::Camera>();
    Light = &Camera->Add<scene::LightSource>();
    Light->Style = scene::LightStyle::Omni;
    Camera->DepthOfView = 1280;
    Camera->FocalLength = 55;
    Camera->Style = scene::CameraStyle::PerspectiveKeepFOV;
    Camera->NearPlaneBias = 0.2f;
    PitchNode->SetPitchAngle(0);
    YawNode->Position.y = 77;
    this->Map = &Map;
    StepHeight = 50;
    Live = 100;
    Water = 100;
    Eat = 100;
    Power = 100;

    // Draws until a free tile comes up, so the map must have at least one.
    do {
        CellRow = Random(Map.Rows);
        CellCol = Random(Map.Cols);
    } while (!Map.Tiles[CellRow][CellCol]->IsFree);
    Position = Map.Tiles[CellRow][CellCol]->Position;

    ChunkRow = Map.ChunkRows / 2;
    ChunkCol = Map.ChunkCols / 2;
    Map.TrackCell(CellRow, CellCol, Position.x, Position.z, ChunkRow, ChunkCol);
    Map.ShowChunkBlock(ChunkRow, ChunkCol, true);
}

// A hit during the cool-down is dropped, not saved for later. With HurtPause 5 the next one can
// land after the fifth Tick, 1.2 to 1.5 s on. Live may go below 0.
void THero::Hurt(int Damage) {
    if (HurtCooldown <= 0) {
        HurtCooldown = HurtPause;
        Live = static_cast<float>(Live - static_cast<Wide>(Damage));
    }
}

void THero::HurtFrom(int Damage, const glm::vec3& From) {
    // Tests the same condition as Hurt and has to do so first, because Hurt itself restarts the
    // cool-down.
    if (HurtCooldown <= 0) {
        LastHurtFrom = From;
        ++HurtsTaken;
    }
    Hurt(Damage);
}

void THero::ShoveTo(float X, float Z) {
    StepTo(X, Z);
    Map->TrackCell(CellRow, CellCol, Position.x, Position.z, ChunkRow, ChunkCol);
}

// The tests for an empty stat come before the losses, so a stat that runs out now costs Live from
// the next tick on. Eat at 0.1 drops to -0.15 and stays there, taking 0.3 Live a tick.
void THero::Tick() {
    // The rates are wide constants; every result is stored as a 32-bit float.
    if (HurtCooldown > 0) --HurtCooldown;
    // The tests for an empty stat come before the losses, so a stat that runs out now costs Live
    // from the next tick on. Eat at 0.1 drops to -0.15 and stays there, taking 0.3 Live a tick.
    if (Water <= 0) Live = static_cast<float>(Live - 0.25L);
    if (Eat <= 0) Live = static_cast<float>(Live - 0.3L);
    if (Eat >= 0) Eat = static_cast<float>(Eat - 0.25L);
    if (Water >= 0) Water = static_cast<float>(Water - 0.4L);
    // Standing in water outweighs the loss above: a net 1.1 a tick. The test comes before the
    // gain, so Water can end a little over 100, as 99.9 becomes 99.5 and then 101.
    if (Map->Tiles[CellRow][CellCol]->IsWater && Water < 100) Water = static_cast<float>(Water + 1.5L);
    if (Power < 100) Power = static_cast<float>(Power + 1.0L);
}

// The height changes before StepTo, which measures the climb from the new feet. The jump is tested
// after it, against the ground just reached, and its speed first moves the body in the next step.
// Look comes last, so a turn steers the walk from the next step on.
void THero::Move(float DeltaTime) {
    const auto [Side, Advance] = WalkInput(DeltaTime);
    const TStepTarget Target = WalkTarget(Position, YawNode->TurnAngle(), Side, Advance);
    FallOneStep(Position.y, VertSpeed, 0, Ground, Live < 0 ? std::optional(DeadLiftSpeed) : std::nullopt);
    StepTo(Target.X, Target.Z);
    if (controls_->IsHeld(input::Action::Jump) && Position.y <= Ground) VertSpeed = JumpSpeed;
    Map->TrackCell(CellRow, CellCol, Position.x, Position.z, ChunkRow, ChunkCol);
    Look();
}

// Opposite actions cancel out. Two square ones add up without scaling, so a diagonal walk covers
// about 6.4 units a step instead of 4.5.
TVector2f THero::WalkInput(float DeltaTime) {
    using input::Action;
    TVector2f input{};
    SetVec2(input, 0, 0);
    float& Side = input[0];
    float& Advance = input[1];

    float Speed = static_cast<float>(WalkSpeed * DeltaTime);
    // Paid on every such step, also when no walking action is held.
    if (Power > 0 && controls_->IsHeld(Action::Sprint) && Position.y <= Ground) {
        Speed = static_cast<float>(Speed * SprintFactor);
        // Power is tested before it is paid, so it can end just below 0, as 0.1 becomes -0.3;
        // sprinting then waits for Tick to refill it.
        Power = static_cast<float>(Power - SprintCost);
    }

    // An action counts once, however many of its keys are down.
    if (controls_->IsHeld(Action::Forward)) AddTo(Advance, -Speed);
    if (controls_->IsHeld(Action::Back)) AddTo(Advance, Speed);
    if (controls_->IsHeld(Action::Right)) AddTo(Side, Speed);
    if (controls_->IsHeld(Action::Left)) AddTo(Side, -Speed);
    return input;
}

void THero::StepTo(float NewX, float NewZ) {
    float H = 0;
    const float depth = Depth(Obstacle, Position.x, Position.z);
    // H is filled in by each try, and the code below relies on it holding the height of the
    // accepted place. The rise counts from the feet, not from Ground, so a hero in mid-jump
    // reaches higher ledges. A hero already 3 units deep in the obstacle may go to 3.01 but no
    // deeper, so he can always back out; from outside the limit is 0.01.
    const auto accepted = [&](float x, float z) {
        return Map->FootprintHeight(Shape, H, x, z) && static_cast<Wide>(H) - Position.y < StepHeight &&
               Depth(Obstacle, x, z) <= std::max(depth, 0.0f) + 0.01f;
    };
    // A refused step leaves Ground and VertSpeed alone.
    if (StepTries(Position, NewX, NewZ, accepted)) {
        if (Position.y < H) VertSpeed = ClimbSpeed(H, Position.y, 0);
        Ground = H;
    }
}

void THero::Look() {
    TVector2f delta{};
    controls_->CursorPos(delta);
    // Ten pixels turn the view by 3 degrees. At pitch 69 the same movement downwards gives 72,
    // which is set back to 70.
    YawNode->SetTurnAngle(static_cast<float>(YawNode->TurnAngle() - MouseDegreesPerPixel * delta[0]));
    PitchNode->SetPitchAngle(static_cast<float>(PitchNode->PitchAngle() + MouseDegreesPerPixel * delta[1]));
    if (PitchNode->PitchAngle() > MaxPitch) PitchNode->SetPitchAngle(MaxPitch);
    if (PitchNode->PitchAngle() < MinPitch) PitchNode->SetPitchAngle(MinPitch);
}
