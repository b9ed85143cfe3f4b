#include "creatures/u_Dino.h"

#include "creatures/DinoTuning.h"
#include "platform/scene/MaterialLibrary.h"

namespace {
// Walk, run and bite run into each other over this time, so no switch pops.
constexpr double ClipBlendSeconds = 0.15;
}  // namespace

TDino::TDino(THero& Hero, TMap& Map, scene::MaterialLibrary& ML1, const std::string& DataDir)
    : TDino(Hero, Map, ML1, ReadDinoFiles(DataDir)) {}

TDino::TDino(THero& Hero, TMap& Map, scene::MaterialLibrary& ML1, const DinoFiles& Files)
    : TEnemy(Hero, Map) {
    TuneBodyAsDino(*this);
    Soles = Files.Soles.Spans;
    FootVertices = Files.Soles.FootVertices;
    JawsClosePhase = DinoTuning.JawsClosePhase;

    MaterialLibrary = &ML1;
    AnimationMode = scene::AnimationMode::aamLoop;
    LoadFrom(Files.Body.Content, Files.Body.Name);
    SetDirection({0, 1, 0});
    Interval = DinoTuning.Interval;
    Scale = glm::vec3(1);
    for (const DinoFiles::File& clip : Files.Animations) AddData(clip.Content, clip.Name);
    WalkAnim = Animations.FindName("walk");
    RunAnim = Animations.FindName("run");
    ActionAnim = Animations.FindName("action");
    ChargeAnim = Animations.FindName("charge");

    Head = &Add<scene::Actor>();
    Head->AnimationMode = scene::AnimationMode::aamLoop;
    Head->LoadFrom(Files.Head.Content, Files.Head.Name);
    // Set after loading: the head's faces use the body's materials of the same names.
    Head->MaterialLibrary = &ML1;
    Head->Interval = DinoTuning.Interval;
    for (const DinoFiles::File& clip : Files.Animations) Head->AddData(clip.Content, clip.Name);

    CellRow = 3;
    CellCol = 3;
    Position = Map.Tiles[3][3]->Position;
    // Standing on its feet, not with its origin on the ground.
    Position.y = static_cast<float>(Position.y - FootOffset);
    Ground = Map.Tiles[3][3]->Height;
    Visible = true;
    setAnimation(WalkAnim);
    // Set once the walk is on: a new dinosaur stands in its walk's pose from the start, not
    // blending into it from the model's own.
    BlendSeconds = ClipBlendSeconds;
    Head->BlendSeconds = ClipBlendSeconds;
}

void TDino::HoldClips(bool Hold) {
    TEnemy::HoldClips(Hold);
    Head->AnimationMode = AnimationMode;
}

void TDino::setAnimation(const scene::ActorAnimation* Anim) {
    if (Anim == CurrentAnim) return;
    SwitchClip(*this, Anim);
    SwitchClip(*Head, Anim);
    // SwitchClip compares Anim with CurrentAnim to tell a change between run and charge, so this
    // is stored after both switches; stored earlier, the head would lose its stride's phase.
    CurrentAnim = Anim;
}
