// Developer tool: renders the game's world for a seed in a hidden window and writes a screenshot.
//   grallow_shot SEED OUT.png [X Z HEADING PITCH]
// Without a position the hero stands where the game would put it, looking along -Z.
#include "platform/app/GlWindow.h"
#include "platform/render/Viewer.h"
#include "platform/scene/ImageFile.h"
#include "tools/shot/GameView.h"

#include "creatures/u_Hero.h"

#include <cstdio>
#include <exception>
#include <string>

#ifndef GRALLOW_DATA_DIR
#define GRALLOW_DATA_DIR "Data"
#endif

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7) {
        std::fprintf(stderr, "usage: %s SEED OUT.png [X Z HEADING PITCH]\n", argv[0]);
        return 2;
    }
    try {
        app::GlWindow window({"grallow shot", shot::kViewWidth, shot::kWindowHeight, true, 4});
        render::Viewer viewer(window);
        shot::GameView view(static_cast<std::uint32_t>(std::stoul(argv[1])), GRALLOW_DATA_DIR);
        if (argc == 7) view.PlaceHero(std::stof(argv[3]), std::stof(argv[4]), std::stof(argv[5]), std::stof(argv[6]));
        view.SetUp(viewer);
        const glm::vec3 at = view.Hero().Position;
        std::fprintf(stderr, "hero at %.0f %.0f %.0f\n", at.x, at.y, at.z);
        viewer.Render(view.Root());
        scene::SaveImagePng(viewer.Capture(), argv[2]);
        if (!view.HasSky()) std::fprintf(stderr, "grallow_shot: no sky images in Data/Sky4, drawn without a sky\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_shot: %s\n", e.what());
        return 1;
    }
}
