#include "creatures/u_Game.h"

#include "creatures/DinoTuning.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "terrain/u_World.h"

TGame::TGame(scene::DummyCube& Root, input::Controls& Controls, scene::MaterialLibrary& ML1,
             const std::string& DataDir)
    : Root(&Root), controls_(&Controls), ml1_(&ML1), dino_(std::make_shared<const DinoFiles>(ReadDinoFiles(DataDir))) {
    Build();
}

void TGame::Build() {
    World = &Root->Add<TWorld>();
    Hero = &World->Add<THero>(*World->Map, *controls_);
    Dino = &World->Add<TDino>(*Hero, *World->Map, *ml1_, *dino_);
    for (TObj*& item : Food) item = &World->Add<TObj>(*Hero, *World->Map);
    ApplyGentle();
}

void TGame::SetGentle(bool on) {
    gentle_ = on;
    ApplyGentle();
}

void TGame::ApplyGentle() {
    // A bite blocks the next for twice the usual ticks, and the threat grows half as fast.
    Hero->HurtPause = gentle_ ? 2 * DefaultHurtPause : DefaultHurtPause;
    Dino->WalkOnly = gentle_;
    Dino->ThreatPerStep = 1 / (gentle_ ? DinoTuning.GentleThreatSteps : DinoTuning.ThreatSteps);
}

void TGame::NewGame() {
    TGame old = *this;
    try {
        Build();
    } catch (...) {
        // A half-built world must not stay in the scene beside the game that goes on.
        if (World != old.World) Root->DeleteChild(*World);
        *this = old;
        throw;
    }
    Root->DeleteChild(*old.World);
}

void TGame::Progress(float DeltaTime) {
    Hero->Move(DeltaTime);
    Dino->Progress(DeltaTime);
    for (TObj* item : Food) item->Update();
}
