#include "creatures/u_Hero.h"

#include "creatures/u_Step.h"
#include "utils/Random.h"
#include "utils/TarvoUtils.h"

#include <cmath>
#include <numbers>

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

void THero::Hurt(int Damage) {
    if (HurtCooldown <= 0) {
        HurtCooldown = 5;
        Live = static_cast<float>(Live - static_cast<long double>(Damage));
    }
}

void THero::Tick() {
    // The rates are wide constants; every result is stored as a 32-bit float.
    if (HurtCooldown > 0) --HurtCooldown;
    if (Water <= 0) Live = static_cast<float>(Live - 0.25L);
    if (Eat <= 0) Live = static_cast<float>(Live - 0.3L);
    if (Eat >= 0) Eat = static_cast<float>(Eat - 0.25L);
    if (Water >= 0) Water = static_cast<float>(Water - 0.4L);
    if (Map->Tiles[CellRow][CellCol]->IsWater && Water < 100) Water = static_cast<float>(Water + 1.5L);
    if (Power < 100) Power = static_cast<float>(Power + 1.0L);
}

void THero::Move(float DeltaTime) {
    using input::Key;
    TVector2f input{};
    SetVec2(input, 0, 0);
    float& Side = input[0];
    float& Advance = input[1];

    float Speed = static_cast<float>(270.0L * DeltaTime);
    if (Power > 0 && controls_->IsKeyDown(Key::Shift) && Position.y <= Ground) {
        Speed = static_cast<float>(Speed * 2.0L);
        Power = static_cast<float>(Power - 0.4L);
    }

    // The arrow first; its letter only while the arrow is up, so both count once.
    if (controls_->IsKeyDown(Key::Up) || controls_->IsCharKeyDown(KeyForward)) AddTo(Advance, -Speed);
    if (controls_->IsKeyDown(Key::Down) || controls_->IsCharKeyDown(KeyBack)) AddTo(Advance, Speed);
    if (controls_->IsKeyDown(Key::Right) || controls_->IsCharKeyDown(KeyRight)) AddTo(Side, Speed);
    if (controls_->IsKeyDown(Key::Left) || controls_->IsCharKeyDown(KeyLeft)) AddTo(Side, -Speed);

    const long double psi = YawNode->TurnAngle();
    const float A = static_cast<float>(psi * std::numbers::pi_v<long double> / 180);
    const float B = static_cast<float>((psi + 90) * std::numbers::pi_v<long double> / 180);
    const float NewZ = static_cast<float>(Position.z + std::cos(static_cast<long double>(A)) * Advance +
                                          std::cos(static_cast<long double>(B)) * Side);
    const float NewX = static_cast<float>(Position.x + std::sin(static_cast<long double>(A)) * Advance +
                                          std::sin(static_cast<long double>(B)) * Side);

    if (VertSpeed > 0) {
        VertSpeed = static_cast<float>(VertSpeed - 0.25L);
    } else {
        VertSpeed = 0;
    }
    if (Position.y > Ground) Position.y = static_cast<float>(Position.y - 2.0L);
    if (Live < 0) VertSpeed = 15;
    Position.y = static_cast<float>(static_cast<long double>(Position.y) + VertSpeed);

    float H = 0;
    if (StepAgainstTerrain(*Map, Shape, StepHeight, Position, NewX, NewZ, H)) {
        if (Position.y < H) VertSpeed = static_cast<float>((static_cast<long double>(H) - Position.y) / 10);
        Ground = H;
    }

    if (controls_->IsKeyDown(Key::Space) && Position.y <= Ground) VertSpeed = 8;

    Map->TrackCell(CellRow, CellCol, Position.x, Position.z, ChunkRow, ChunkCol);

    TVector2f delta{};
    controls_->CursorPos(delta);
    YawNode->SetTurnAngle(static_cast<float>(YawNode->TurnAngle() - 0.3L * delta[0]));
    PitchNode->SetPitchAngle(static_cast<float>(PitchNode->PitchAngle() + 0.3L * delta[1]));
    if (PitchNode->PitchAngle() > 70) PitchNode->SetPitchAngle(70);
    if (PitchNode->PitchAngle() < -85) PitchNode->SetPitchAngle(-85);
}
