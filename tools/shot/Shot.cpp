// Developer tool: renders the game's world for a seed in a hidden window and writes a screenshot.
//   grallow_shot SEED OUT.png [X Z HEADING PITCH]
//   grallow_shot SEED OUT.png dino [HEADING [SECONDS]]
// Without a position the hero stands where the game would put it, looking along -Z. With "dino"
// the hero stands 600 units from the dinosaur's start, turned by HEADING to face it, and the
// animations run SECONDS (default 0.4) first, so that it is caught mid-stride. The dinosaur starts
// facing +Z, so the default heading 270 (standing on its -X side) shows it side-on.
//   grallow_shot SEED OUT.png bite [DISTANCE [SECONDS]]
// With "bite" the hero stands DISTANCE (default 110) in front of the dinosaur's start, looking
// straight at it from eye level, and the game plays SECONDS (default 1) with the keys up: the
// dinosaur aims at the hero and bites, seen as the bitten player sees it.
//   grallow_shot SEED OUT_PREFIX charge [DISTANCE]
// With "charge" the hero stands DISTANCE (default 700) in front of the dinosaur's start, looking
// straight at it from eye level, and the game plays with the keys up while the dinosaur runs in
// and bites: OUT_PREFIX-1.png to -9.png as it comes within 300, 250, 200, 150 and 125 units, then
// 0.05, 0.1, 0.15 and 0.3 s after the switch to the bite.
// The picture is the game's (back faces of closed meshes skipped). For comparing,
// GRALLOW_SHOT_FACES=both in the environment draws both faces of every mesh
// (render::Renderer::BackFaceCulling off), and GRALLOW_SHOT_FACES=backs-first draws both, the
// static meshes' back faces all before their front faces (render::Comparing::BacksFirst). GRALLOW_SHOT_OLD=fog draws the fog per fragment, =clip draws
// everything under the lowest tile top, =fog,clip both: the picture as it was drawn before.
// GRALLOW_SHOT_SKY=off draws no sky and clears to magenta, to find where the background shows.
// GRALLOW_SHOT_SIDE=DISTANCE[,HEIGHT] takes every picture from beside the dinosaur, that far off
// and square to its heading, at eye level or HEIGHT above it looking down at the dinosaur (to see
// over the maze's walls); the hero is put back where it stood after each picture, so the game
// plays as without it.
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/render/detail/Comparing.h"
#include "platform/scene/ImageFile.h"
#include "shell/session/StepClock.h"
#include "tools/shot/GameView.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Hero.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <string>

#ifndef GRALLOW_DATA_DIR
#define GRALLOW_DATA_DIR "Data"
#endif

namespace {

constexpr float kDinoDistance = 600;
constexpr float kDinoHeading = 270;
constexpr float kDinoPitch = 8;  // a little down: the eye stands higher than the dinosaur's back

constexpr float kBiteDistance = 110;  // just inside the bite's reach of 119
constexpr double kBiteSeconds = 1;

constexpr float kChargeDistance = 700;

// Renders the view into `path`: from the hero's eye, or from beside the dinosaur when
// GRALLOW_SHOT_SIDE names a distance.
void Picture(shot::GameView& view, render::Viewer& viewer, const std::string& path) {
    const char* side = std::getenv("GRALLOW_SHOT_SIDE");
    THero& hero = view.Hero();
    const glm::vec3 at = hero.Position;
    const float heading = hero.YawNode->TurnAngle();
    const float pitch = hero.PitchNode->PitchAngle();
    if (side != nullptr) {
        const std::string place = side;  // DISTANCE[,HEIGHT]
        const std::size_t comma = place.find(',');
        const float distance = std::stof(place.substr(0, comma));
        const float height = comma == std::string::npos ? 0 : std::stof(place.substr(comma + 1));
        view.PlaceHeroFacingDino(distance, view.Dino().Heading + 90, std::atan2(height, distance) * 180 / 3.14159265f);
        hero.Position.y = view.Dino().Position.y + view.Dino().FootOffset + height;
        view.SetUp(viewer);
    }
    viewer.Render(view.Root());
    scene::SaveImagePng(viewer.Capture(), path);
    if (side != nullptr) {
        view.PlaceHero(at.x, at.z, heading, pitch);
        hero.Position.y = at.y;
        view.SetUp(viewer);
    }
}

// Steps the game until the dinosaur's first bite has run 0.3 s, a picture at each mark.
int ShootTheCharge(shot::GameView& view, render::Viewer& viewer, const std::string& prefix) {
    const float near[] = {300, 250, 200, 150, 125};
    const double intoBite[] = {0.05, 0.1, 0.15, 0.3};
    std::size_t nextNear = 0;
    std::size_t nextBite = 0;
    double biting = -1;  // seconds since the switch to the bite
    int shot = 0;
    const auto take = [&](const char* what) {
        const TDino& d = view.Dino();
        std::fprintf(stderr, "%d: %s, %.0f away, frame %.2f\n", shot + 1, what, d.HeroDistance, d.FramePosition());
        Picture(view, viewer, prefix + "-" + std::to_string(++shot) + ".png");
    };
    for (int step = 0; step < 60 * 20 && nextBite < std::size(intoBite); ++step) {
        view.Play(StepSeconds);
        const TDino& d = view.Dino();
        if (biting < 0 && d.CurrentAnim == d.ActionAnim) biting = 0;
        if (biting >= 0) {
            if (biting + StepSeconds / 2 >= intoBite[nextBite]) {
                take("into the bite");
                ++nextBite;
            }
            biting += StepSeconds;
        } else if (nextNear < std::size(near) && d.HeroDistance < near[nextNear]) {
            take("coming");
            ++nextNear;
        }
    }
    return nextBite == std::size(intoBite) ? 0 : 1;
}

[[nodiscard]] bool IsMode(int argc, char** argv, const char* mode) {
    return argc >= 4 && argc <= 6 && std::string(argv[3]) == mode;
}

}  // namespace

int main(int argc, char** argv) {
    const bool dino = IsMode(argc, argv, "dino");
    const bool bite = IsMode(argc, argv, "bite");
    const bool charge = IsMode(argc, argv, "charge");
    if (argc != 3 && argc != 7 && !dino && !bite && !charge) {
        std::fprintf(stderr,
                     "usage: %s SEED OUT.png [X Z HEADING PITCH]\n       %s SEED OUT.png dino [HEADING [SECONDS]]\n"
                     "       %s SEED OUT.png bite [DISTANCE [SECONDS]]\n       %s SEED OUT_PREFIX charge [DISTANCE]\n",
                     argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    try {
        app::GlWindow window({.Title = "grallow shot", .Width = shot::kViewWidth, .Height = shot::kWindowHeight,
                              .Hidden = true, .Samples = 4});
        render::Viewer viewer(window);
        shot::GameView view(static_cast<std::uint32_t>(std::stoul(argv[1])), GRALLOW_DATA_DIR);
        if (charge) {
            view.PlaceHeroFacingDino(argc >= 5 ? std::stof(argv[4]) : kChargeDistance, 0, 0);
            view.SetUp(viewer);
            return ShootTheCharge(view, viewer, argv[2]);
        }
        if (dino) {
            view.PlaceHeroFacingDino(kDinoDistance, argc >= 5 ? std::stof(argv[4]) : kDinoHeading, kDinoPitch);
            view.Animate(argc >= 6 ? std::stod(argv[5]) : 0.4);
            const glm::vec3 d = view.Dino().Position;
            std::fprintf(stderr, "dinosaur at %.0f %.0f %.0f, frame %.2f\n", d.x, d.y, d.z, view.Dino().FramePosition());
        } else if (bite) {
            // The dinosaur starts facing +Z: on that side, turned 0 the camera looks along -Z at it.
            view.PlaceHeroFacingDino(argc >= 5 ? std::stof(argv[4]) : kBiteDistance, 0, 0);
            view.Play(argc >= 6 ? std::stod(argv[5]) : kBiteSeconds);
            const glm::vec3 d = view.Dino().Position;
            std::fprintf(stderr, "dinosaur at %.0f %.0f %.0f heading %.1f, frame %.2f, %.0f away; hero's Live %.0f\n", d.x,
                         d.y, d.z, view.Dino().Heading, view.Dino().FramePosition(), view.Dino().HeroDistance,
                         view.Hero().Live);
        } else if (argc == 7) {
            view.PlaceHero(std::stof(argv[3]), std::stof(argv[4]), std::stof(argv[5]), std::stof(argv[6]));
        }
        view.SetUp(viewer);
        const char* setting = std::getenv("GRALLOW_SHOT_FACES");
        const std::string faces = setting != nullptr ? setting : "";
        if (faces == "both" || faces == "backs-first") viewer.Renderer().BackFaceCulling = false;
        if (faces == "backs-first") render::ComparingOf(viewer.Renderer()).BacksFirst = true;
        const char* old = std::getenv("GRALLOW_SHOT_OLD");
        const std::string before = old != nullptr ? old : "";
        if (before.find("fog") != std::string::npos) render::ComparingOf(viewer.Renderer()).FragmentFog = true;
        if (before.find("clip") != std::string::npos) viewer.Renderer().ClipBelow.reset();
        const char* sky = std::getenv("GRALLOW_SHOT_SKY");
        if (sky != nullptr && std::string(sky) == "off") {
            view.ShowSky(false);
            viewer.Buffer.BackgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
        }
        const glm::vec3 at = view.Hero().Position;
        std::fprintf(stderr, "hero at %.0f %.0f %.0f\n", at.x, at.y, at.z);
        Picture(view, viewer, argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_shot: %s\n", e.what());
        return 1;
    }
}
