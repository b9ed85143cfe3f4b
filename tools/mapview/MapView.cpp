// Developer tool: builds the map of a seed without a window and shows it from above.
//   grallow_mapview SEED [PICTURE.png]
#include "tools/mapview/MapPicture.h"

#include "platform/scene/ImageFile.h"
#include "terrain/u_Map.h"
#include "terrain/u_ModLib.h"
#include "utils/Random.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s SEED [PICTURE.png]\n", argv[0]);
        return 2;
    }
    try {
        // Empty stand-ins: the map only needs to tell the meshes apart.
        for (auto& model : TileModels) model = std::make_unique<scene::FreeForm>();
        SetRandSeed(static_cast<std::uint32_t>(std::stoul(argv[1])));
        const TMap map(30, 30);
        std::fputs(MapText(map).c_str(), stdout);
        if (argc == 3) scene::SaveImagePng(MapPicture(map), argv[2]);
        UnloadModels();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_mapview: %s\n", e.what());
        return 1;
    }
}
