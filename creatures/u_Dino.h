// The dinosaur: an enemy with a skeletal body and a separate head kept in step with it.
#pragma once

#include "creatures/DinoFiles.h"
#include "creatures/u_Enemy.h"

#include <string>

namespace scene {
class MaterialLibrary;
}

class TDino : public TEnemy {
public:
    // Loads body, head and the walk, run, bite and charge animations from DataDir + "dino/"
    // (DataDir: the game's data folder with its trailing "/"); the body's textures go into ML1.
    // Starts asleep on its feet on cell (3, 3), to walk once it wakes. Throws scene::LoadError naming the file that failed.
    TDino(THero& Hero, TMap& Map, scene::MaterialLibrary& ML1, const std::string& DataDir);
    // The same from the files read before: nothing is read.
    TDino(THero& Hero, TMap& Map, scene::MaterialLibrary& ML1, const DinoFiles& Files);

    // Switches body and head together.
    void setAnimation(const scene::ActorAnimation* Anim) override;

    scene::Actor* Head = nullptr;  // a child of the body

protected:
    // Body and head together.
    void HoldClips(bool Hold) override;
};
