#include "tools/shot/GameView.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "platform/scene/SceneProgress.h"
#include "terrain/u_Map.h"
#include "terrain/u_ModLib.h"
#include "terrain/u_World.h"
#include "utils/Random.h"

#include <cmath>
#include <numbers>
#include <string>

namespace shot {

namespace {

// Makes `dir` current while it lives: the loaders read bare file names, as the game does.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

// The game's ExePath: the folder holding Data/, with its trailing "/".
std::string ExePathOf(const std::filesystem::path& dataDir) {
    std::filesystem::path data = std::filesystem::absolute(dataDir).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();
    return data.parent_path().string() + "/";
}

bool LoadSkyIfPresent(scene::MaterialLibrary& ml1, const std::filesystem::path& skyDir) {
    for (int n = 1; n <= 5; ++n) {
        if (!std::filesystem::exists(skyDir / ("box_" + std::to_string(n) + ".JPG"))) return false;
    }
    const InFolder in(skyDir);
    for (int n = 1; n <= 5; ++n) {
        scene::LibMaterial& m = ml1.AddTextureMaterial("Sky" + std::to_string(n), "box_" + std::to_string(n) + ".JPG");
        m.Texture.TextureMode = scene::TexMode::Replace;
        m.Texture.Disabled = false;
    }
    return true;
}

}  // namespace

float FocalLengthFor(float degrees, int height) {
    return static_cast<float>(height * 25.4 / (384.0 * std::tan(degrees * std::numbers::pi / 360.0)));
}

GameView::GameView(std::uint32_t seed, const std::filesystem::path& dataDir) {
    SetRandSeed(seed);
    {
        const InFolder in(dataDir);
        LoadModels(ml1_);
    }
    hasSky_ = LoadSkyIfPresent(ml1_, dataDir / "Sky4");

    sky_ = &scene_.Add<scene::SkyBox>();
    if (hasSky_) {
        sky_->MaterialLibrary = &ml1_;
        sky_->MatNameFront = "Sky1";
        sky_->MatNameRight = "Sky2";
        sky_->MatNameBack = "Sky3";
        sky_->MatNameLeft = "Sky4";
        sky_->MatNameTop = "Sky5";
    }
    sky_->Style = scene::SkyBoxStyle::sbsTopHalfClamped;
    sky_->CloudsPlaneOffset = 0.2f;
    sky_->CloudsPlaneSize = 32;
    sky_->SetTurnAngle(160);
    sky_->Scale = glm::vec3(0.5f);

    sun_ = &scene_.Add<scene::LightSource>();
    sun_->Style = scene::LightStyle::Omni;
    sun_->Position = {75000, 70000, 0};
    sun_->Ambient = glm::vec4(1.0f);
    sun_->Specular = glm::vec4(1.0f);
    sun_->ConstAttenuation = 2;
    sun_->LinearAttenuation = 2;
    sun_->QuadraticAttenuation = 2;
    sun_->SpotCutOff = 180;
    sun_->SpotExponent = 2;
    flare_ = &sun_->Add<scene::LensFlare>();
    flare_->Size = 57;
    flare_->Seed = 1465;
    flare_->NumSecs = 7;
    flare_->FlareIsNotOccluded = true;

    root3D_ = &scene_.Add<scene::DummyCube>();
    {
        const InFolder stay(std::filesystem::current_path());  // the dinosaur leaves Data/dino/ current
        game_ = std::make_unique<TGame>(*root3D_, controls_, ml1_, ExePathOf(dataDir));
    }
    world_ = game_->World;
    hero_ = game_->Hero;
}

GameView::~GameView() { UnloadModels(); }

void GameView::PlaceHero(float x, float z, float heading, float pitch) {
    TMap& map = *world_->Map;
    hero_->Position.x = x;
    hero_->Position.z = z;
    map.TrackCell(hero_->CellRow, hero_->CellCol, x, z, hero_->ChunkRow, hero_->ChunkCol);
    hero_->Position.y = map.Tiles[hero_->CellRow][hero_->CellCol]->Height;
    hero_->YawNode->SetTurnAngle(heading);
    hero_->PitchNode->SetPitchAngle(pitch);
}

void GameView::PlaceHeroFacingDino(float distance, float heading, float pitch) {
    const glm::vec3 dino = game_->Dino->Position;
    const float a = heading * std::numbers::pi_v<float> / 180.0f;
    // Turned by `heading`, the camera looks along (-sin, 0, -cos): stand behind that from the dinosaur.
    PlaceHero(dino.x + distance * std::sin(a), dino.z + distance * std::cos(a), heading, pitch);
}

TDino& GameView::Dino() const { return *game_->Dino; }

void GameView::Animate(double seconds) { scene::ProgressScene(scene_, seconds); }

void GameView::SetUp(render::Viewer& viewer) const {
    scene::Camera& camera = *hero_->Camera;
    camera.FocalLength = FocalLengthFor(45.0f, kViewHeight);
    viewer.Camera = &camera;
    viewer.Area = {0, 0, kViewWidth, kViewHeight};
    render::BufferSettings& b = viewer.Buffer;
    b.FogEnable = true;
    b.FogColor = {0.796f, 0.847f, 0.722f, 0.25f};
    b.BackgroundColor = {0.796f, 0.847f, 0.722f, 1.0f};
    b.AmbientColor = {0.5f, 0.5f, 0.5f, 1.0f};
    b.FogStart = camera.DepthOfView - 200;
    b.FogEnd = camera.DepthOfView - 25;
}

}  // namespace shot
