// The walkable tiles: plain ground and the water pit.
#include "tools/datagen/TileMeshes.h"

#include "tools/datagen/ModelMaterials.h"
#include "tools/datagen/TileSides.h"

namespace datagen {

namespace {

constexpr int kTopCells = 8;
constexpr float kTurfDepth = 2.5f;  // the grass lip over a terrace's edge
// Skirt textures repeat every 50 units down (200 in the world).
constexpr float kSkirtRepeat = 50.0f;

// The pit's bank stands a little inside the footprint: seen through the water it would otherwise
// share its plane with the neighbours' skirts and flicker against them (both faces are drawn).
constexpr float kBankInset = 0.25f;

// An earth skirt from `top` down to the skirt's bottom on every side, at half-width `half`, with
// rows close together near the top, where neighbours' heights differ and the lighting shows.
void AddEarthSkirt(MeshBuilder& mesh, float top, float half) {
    std::vector<ProfilePoint> profile;
    for (const float depth : {100.0f, 60.0f, 36.0f, 22.0f, 13.0f, 7.0f, 3.0f, 0.0f}) {
        profile.push_back({half, top - depth * (top - kSkirtBottom) / 100.0f});
    }
    for (int k = 0; k < 4; ++k) {
        AddBand(mesh, materials::kEarth, SideSmoothing(k), kTileSides[k], kTopCells, profile,
                [top](float s, const ProfilePoint& p) { return glm::vec2(s, 1.0f + (p.Z - top) / kSkirtRepeat); });
    }
}

}  // namespace

Scene3ds BuildGroundTile() {
    MeshBuilder mesh("Ground");
    AddTop(mesh, materials::kGrass, kUpSmoothing, kTileHalf, 0.0f, kTopCells);
    for (int k = 0; k < 4; ++k) {
        AddBand(mesh, materials::kTurf, SideSmoothing(k), kTileSides[k], kTopCells,
                {{kTileHalf, -kTurfDepth}, {kTileHalf, 0.0f}},
                [](float s, const ProfilePoint& p) { return glm::vec2(s, 1.0f + p.Z / kTurfDepth); });
    }
    AddEarthSkirt(mesh, -kTurfDepth, kTileHalf);
    return SceneOf(mesh.Take());
}

Scene3ds BuildWaterTile() {
    MeshBuilder mesh("Water");
    AddTop(mesh, materials::kMud, kUpSmoothing, kTileHalf, 0.0f, kTopCells);
    // The bank stands up to the water line, so a lower neighbour sees earth, not the pool's edge.
    AddEarthSkirt(mesh, kWaterSurface, kTileHalf - kBankInset);
    AddTop(mesh, materials::kWater, kUpSmoothing, kTileHalf, kWaterSurface, 4);
    return SceneOf(mesh.Take());
}

}  // namespace datagen
