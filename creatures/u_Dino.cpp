#include "creatures/u_Dino.h"

#include "platform/scene/MaterialLibrary.h"

TDino::TDino(THero& Hero, TMap& Map, scene::MaterialLibrary& ML1, const std::string& DataDir)
    : TEnemy(Hero, Map) {
    Shape = std::make_unique<TShape>(-70, 70, 70, -70, 15);
    FootOffset = -42;
    BaseSpeed = 300;
    StepHeight = 80;
    Life = 20;

    const std::string folder = DataDir + "dino/";
    MaterialLibrary = &ML1;
    AnimationMode = scene::AnimationMode::aamLoop;
    LoadFromFile(folder + "d_body.smd");
    SetDirection({0, 1, 0});
    Interval = 30;
    Scale = glm::vec3(1);
    AddDataFromFile(folder + "walk.smd");
    WalkAnim = Animations.FindName("walk");
    AddDataFromFile(folder + "run.smd");
    RunAnim = Animations.FindName("run");
    AddDataFromFile(folder + "action.smd");
    ActionAnim = Animations.FindName("action");

    Head = &Add<scene::Actor>();
    Head->AnimationMode = scene::AnimationMode::aamLoop;
    Head->LoadFromFile(folder + "d_head.smd");
    // Set after loading: the head's faces use the body's materials of the same names.
    Head->MaterialLibrary = &ML1;
    Head->Interval = 30;
    Head->AddDataFromFile(folder + "walk.smd");
    Head->AddDataFromFile(folder + "run.smd");
    Head->AddDataFromFile(folder + "action.smd");

    CellRow = 3;
    CellCol = 3;
    Position = Map.Tiles[3][3]->Position;
    Visible = true;
    setAnimation(WalkAnim);
}

void TDino::setAnimation(const scene::ActorAnimation* Anim) {
    if (Anim == CurrentAnim) return;
    SwitchToAnimation(Anim);
    Head->SwitchToAnimation(Anim);
    CurrentAnim = Anim;
}
