// Empty meshes in place of the shared tile and mushroom meshes, for tests that only need to tell
// the masters apart. Removed again when the object goes.
#pragma once

#include "terrain/u_ModLib.h"

class StandInModels {
public:
    StandInModels() {
        for (auto& model : TileModels) model = std::make_unique<scene::FreeForm>();
        MushModel = std::make_unique<scene::FreeForm>();
    }
    ~StandInModels() { UnloadModels(); }
    StandInModels(const StandInModels&) = delete;
    StandInModels& operator=(const StandInModels&) = delete;

    // Which of TileModels a tile draws, or -1.
    [[nodiscard]] static int MeshIndex(const scene::Node* master) {
        for (int k = 0; k < static_cast<int>(TileModels.size()); ++k) {
            if (TileModels[k].get() == master) return k;
        }
        return -1;
    }
};
