#include "creatures/u_Game.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"
#include "terrain/u_World.h"

TGame::TGame(scene::DummyCube& Root, input::Controls& Controls, scene::MaterialLibrary& ML1,
             const std::string& ExePath)
    : Root(&Root) {
    World = &Root.Add<TWorld>();
    Hero = &World->Add<THero>(*World->Map, Controls);
    Dino = &World->Add<TDino>(*Hero, *World->Map, ML1, ExePath);
    for (TObj*& item : Food) item = &World->Add<TObj>(*Hero, *World->Map);
}

void TGame::Progress(float DeltaTime) {
    Hero->Move(DeltaTime);
    Dino->Progress(DeltaTime);
    for (TObj* item : Food) item->Update();
}
