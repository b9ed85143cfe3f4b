// The player's body: camera rig, footprint, the four stats, metabolism and per-step movement.
#pragma once

#include "creatures/u_Body.h"
#include "platform/input/Controls.h"
#include "platform/scene/Camera.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/LightSource.h"
#include "terrain/u_Map.h"
#include "utils/TarvoUtils.h"

// Ticks during which a hit blocks the next.
inline constexpr int DefaultHurtPause = 5;

class THero : public scene::DummyCube {
public:
    // Builds the rig (YawNode at the eye, PitchNode, Camera, Light), stands the hero on a random
    // free tile and shows the chunks around it. Controls are observed, not owned.
    THero(TMap& Map, input::Controls& Controls);

    scene::DummyCube* PitchNode = nullptr;
    scene::DummyCube* YawNode = nullptr;
    TMap* Map = nullptr;
    float Ground = 0.0f;      // ground height under the footprint at the last accepted step
    float VertSpeed = 0.0f;   // units per step, up positive
    float StepHeight = 0.0f;  // a step this much or more above the feet is refused
    scene::Camera* Camera = nullptr;
    scene::LightSource* Light = nullptr;
    TShape Shape{-25, 25, 25, -25, 100};
    float Power = 0.0f;
    float Live = 0.0f;
    float Water = 0.0f;
    float Eat = 0.0f;
    int CellRow = 0;
    int CellCol = 0;
    int ChunkRow = 0;
    int ChunkCol = 0;
    int HurtCooldown = 0;  // 300 ms ticks during which hits are lost
    int HurtPause = DefaultHurtPause;  // the cool-down a hit starts (the gentle game doubles it)
    // Where the last hit that took Live came from (the biter's position then), and how many have.
    glm::vec3 LastHurtFrom{0};
    int HurtsTaken = 0;
    // The dinosaur's body, as it last stood: the hero's steps do not go deeper into it.
    TBodyOutline Obstacle;

    // Loses Damage from Live unless a hit is still cooling down.
    void Hurt(int Damage);
    // The same, noting where a hit that lands came from.
    void HurtFrom(int Damage, const glm::vec3& From);
    // Pushed towards (X, Z) by something that came over the hero: a step as its own, walls and
    // climbs as for walking.
    void ShoveTo(float X, float Z);
    // One 300 ms metabolism step.
    void Tick();
    // One step: actions, walking, vertical motion, the step against the terrain, tracking, mouse look.
    void Move(float DeltaTime);

private:
    // The actions held as a move this step: {Side, Advance}, Side positive to the right and Advance
    // negative forward; sprinting costs Power.
    TVector2f WalkInput(float DeltaTime);
    // The step against the terrain towards (NewX, NewZ); feet left below the new ground climb
    // over the next steps, level feet keep their speed.
    void StepTo(float NewX, float NewZ);
    // Mouse look: the cursor's offset turns and pitches the view, the pitch within its limits.
    void Look();

    input::Controls* controls_;
};
