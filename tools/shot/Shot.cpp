// Developer tool: renders the game's world for a seed in a hidden window and writes a screenshot.
//   grallow_shot SEED OUT.png [X Z HEADING PITCH]
//   grallow_shot SEED OUT.png dino [HEADING [SECONDS]]
// Without a position the hero stands where the game would put it, looking along -Z. With "dino"
// the hero stands 600 units from the dinosaur's start, turned by HEADING to face it, and the
// animations run SECONDS (default 0.4) first, so that it is caught mid-stride. The dinosaur starts
// facing +Z, so the default heading 270 (standing on its -X side) shows it side-on.
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/scene/ImageFile.h"
#include "tools/shot/GameView.h"

#include "creatures/u_Dino.h"
#include "creatures/u_Hero.h"

#include <cstdio>
#include <exception>
#include <string>

#ifndef GRALLOW_DATA_DIR
#define GRALLOW_DATA_DIR "Data"
#endif

namespace {

constexpr float kDinoDistance = 600;
constexpr float kDinoHeading = 270;
constexpr float kDinoPitch = 8;  // a little down: the eye stands higher than the dinosaur's back

[[nodiscard]] bool IsDinoMode(int argc, char** argv) {
    return argc >= 4 && argc <= 6 && std::string(argv[3]) == "dino";
}

}  // namespace

int main(int argc, char** argv) {
    const bool dino = IsDinoMode(argc, argv);
    if (argc != 3 && argc != 7 && !dino) {
        std::fprintf(stderr, "usage: %s SEED OUT.png [X Z HEADING PITCH]\n       %s SEED OUT.png dino [HEADING [SECONDS]]\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        app::GlWindow window({"grallow shot", shot::kViewWidth, shot::kWindowHeight, true, 4});
        render::Viewer viewer(window);
        shot::GameView view(static_cast<std::uint32_t>(std::stoul(argv[1])), GRALLOW_DATA_DIR);
        if (dino) {
            view.PlaceHeroFacingDino(kDinoDistance, argc >= 5 ? std::stof(argv[4]) : kDinoHeading, kDinoPitch);
            view.Animate(argc >= 6 ? std::stod(argv[5]) : 0.4);
            const glm::vec3 d = view.Dino().Position;
            std::fprintf(stderr, "dinosaur at %.0f %.0f %.0f, frame %.2f\n", d.x, d.y, d.z, view.Dino().FramePosition());
        } else if (argc == 7) {
            view.PlaceHero(std::stof(argv[3]), std::stof(argv[4]), std::stof(argv[5]), std::stof(argv[6]));
        }
        view.SetUp(viewer);
        const glm::vec3 at = view.Hero().Position;
        std::fprintf(stderr, "hero at %.0f %.0f %.0f\n", at.x, at.y, at.z);
        viewer.Render(view.Root());
        scene::SaveImagePng(viewer.Capture(), argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_shot: %s\n", e.what());
        return 1;
    }
}
