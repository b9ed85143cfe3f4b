#include "creatures/u_Dino.h"

#include "creatures/DinoTuning.h"
#include "platform/scene/MaterialLibrary.h"

namespace {
// Walk, run and bite run into each other over this time, so no switch pops.
constexpr double ClipBlendSeconds = 0.15;
}  // namespace

TDino::TDino(THero& Hero, TMap& Map, scene::MaterialLibrary& ML1, const std::string& DataDir)
    : TEnemy(Hero, Map) {
    TuneBodyAsDino(*this);
    JawsClosePhase = DinoTuning.JawsClosePhase;

    const std::string folder = DataDir + "dino/";
    MaterialLibrary = &ML1;
    AnimationMode = scene::AnimationMode::aamLoop;
    LoadFromFile(folder + "d_body.smd");
    SetDirection({0, 1, 0});
    Interval = DinoTuning.Interval;
    BlendSeconds = ClipBlendSeconds;
    Scale = glm::vec3(1);
    AddDataFromFile(folder + "walk.smd");
    WalkAnim = Animations.FindName("walk");
    AddDataFromFile(folder + "run.smd");
    RunAnim = Animations.FindName("run");
    AddDataFromFile(folder + "action.smd");
    ActionAnim = Animations.FindName("action");
    AddDataFromFile(folder + "charge.smd");
    ChargeAnim = Animations.FindName("charge");

    Head = &Add<scene::Actor>();
    Head->AnimationMode = scene::AnimationMode::aamLoop;
    Head->LoadFromFile(folder + "d_head.smd");
    // Set after loading: the head's faces use the body's materials of the same names.
    Head->MaterialLibrary = &ML1;
    Head->Interval = DinoTuning.Interval;
    Head->BlendSeconds = ClipBlendSeconds;
    Head->AddDataFromFile(folder + "walk.smd");
    Head->AddDataFromFile(folder + "run.smd");
    Head->AddDataFromFile(folder + "action.smd");
    Head->AddDataFromFile(folder + "charge.smd");

    CellRow = 3;
    CellCol = 3;
    Position = Map.Tiles[3][3]->Position;
    // Standing on its feet, not with its origin on the ground.
    Position.y = static_cast<float>(Position.y - FootOffset);
    Ground = Map.Tiles[3][3]->Height;
    Visible = true;
    setAnimation(WalkAnim);
}

void TDino::HoldClips(bool Hold) {
    TEnemy::HoldClips(Hold);
    Head->AnimationMode = AnimationMode;
}

void TDino::setAnimation(const scene::ActorAnimation* Anim) {
    if (Anim == CurrentAnim) return;
    SwitchClip(*this, Anim);
    SwitchClip(*Head, Anim);
    CurrentAnim = Anim;
}
