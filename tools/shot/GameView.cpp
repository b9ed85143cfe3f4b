/*
 * Builds a playable scene without a window and lets a caller pose the hero, advance time and hand
 * the result to a viewer. The constructor loads models and sky, builds the scene tree, then starts
 * a game run whose world and hero the other methods reach through borrowed pointers. Animate only
 * progresses the scene, while Play steps the whole game.
 */
#include "tools/shot/GameView.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "platform/scene/SceneProgress.h"
#include "shell/layout/FocalLength.h"
#include "shell/layout/GroundClip.h"
#include "shell/layout/FormScene.h"
#include "shell/session/StepClock.h"
#include "terrain/u_Map.h"
#include "terrain/u_ModLib.h"
#include "terrain/u_Sky.h"
#include "terrain/u_World.h"
#include "utils/Random.h"

#include <cmath>
#include <numbers>

namespace shot {

namespace {

// The data folder as the game names it: a full path with its trailing "/".
std::string FolderOf(const std::filesystem::path& dataDir) {
    std::string folder = std::filesystem::absolute(dataDir).lexically_normal().string();
    // Callers append names directly, as in data + "Sky4/", so the slash must be there.
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

GameView::GameView(std::uint32_t seed, const std::filesystem::path& dataDir) {
    SetRandSeed(seed);
    const std::string data = FolderOf(dataDir);
    LoadModels(ml1_, data);
    LoadSky(ml1_, data + "Sky4/");
    const FormScene form = BuildFormScene(scene_, ml1_);
    scene::DummyCube& root3D = *form.GLroot3D;
    sky_ = form.GLSkyBox1;
    run_ = std::make_unique<GameRun>(session_, RunScene{scene_, root3D, ml1_, data});
    game_ = &run_->Game();
    world_ = game_->World;
    hero_ = game_->Hero;
}

GameView::~GameView() {
    // Members are destroyed only after this body, so without the reset the game would still exist
    // while its models are unloaded.
    run_.reset();
    UnloadModels();
}

void GameView::PlaceHero(float x, float z, float heading, float pitch) {
    TMap& map = *world_->Map;
    hero_->Position.x = x;
    hero_->Position.z = z;
    // Must precede the height lookup, which reads the hero's CellRow and CellCol.
    map.TrackCell(hero_->CellRow, hero_->CellCol, x, z, hero_->ChunkRow, hero_->ChunkCol);
    hero_->Position.y = map.Tiles[hero_->CellRow][hero_->CellCol]->Height;
    hero_->YawNode->SetTurnAngle(heading);
    hero_->PitchNode->SetPitchAngle(pitch);
}

void GameView::PlaceHeroFacingDino(float distance, float heading, float pitch) {
    const glm::vec3 dino = game_->Dino->Position;
    // For example, heading 270 gives sine -1 and cosine 0, so distance 600 puts the hero at dino.x
    // - 600, looking along +X.
    const float a = heading * std::numbers::pi_v<float> / 180.0f;
    // Turned by `heading`, the camera looks along (-sin, 0, -cos): stand behind that from the dinosaur.
    PlaceHero(dino.x + distance * std::sin(a), dino.z + distance * std::cos(a), heading, pitch);
}

void GameView::ShowSky(bool shown) { sky_->Visible = shown; }

TDino& GameView::Dino() const { return *game_->Dino; }

TMap& GameView::Map() const { return *world_->Map; }

void GameView::Animate(double seconds) { scene::ProgressScene(scene_, seconds); }

void GameView::Play(double seconds) {
    // The half step absorbs rounding in t: the count goes to the nearest whole step, and half a
    // step or less plays nothing.
    for (double t = 0; t + StepSeconds / 2 < seconds; t += StepSeconds) run_->Step();
}

void GameView::SetUp(render::Viewer& viewer) const {
    scene::Camera& camera = *hero_->Camera;
    camera.FocalLength = FocalLengthForFOV(1, 45.0f, kViewWidth, kViewHeight);
    viewer.Camera = &camera;
    viewer.Area = {0, 0, kViewWidth, kViewHeight};
    SetUpViewerBuffer(viewer.Buffer);
    viewer.Buffer.FogStart = camera.DepthOfView - 200;
    viewer.Buffer.FogEnd = camera.DepthOfView - 25;
    viewer.Renderer().ClipBelow = GroundClip(*world_->Map);
}

}  // namespace shot
