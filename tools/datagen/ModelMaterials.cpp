/*
 * Ties each material name to its texture file and the function that paints it, in one table with
 * two uses: looking up a single material for a mesh, and listing the textures to generate. Since
 * both read the same rows, a file that a material names is also one that gets painted. SceneOf
 * uses the lookup to wrap a finished object in a scene with its materials.
 */
#include "tools/datagen/ModelMaterials.h"

#include "tools/datagen/GroundTextures.h"
#include "tools/datagen/MushroomTextures.h"
#include "tools/datagen/WallTextures.h"

#include <stdexcept>

namespace datagen {

namespace {

struct MaterialRow {
    std::string Name;
    const char* TextureFile;
    scene::Image (*Paint)();
};

// One row per material; no two share a texture, so each file has one painter.
std::vector<MaterialRow> Rows() {
    namespace m = materials;
    // The names are strings made at run time, so the rows are built afresh on each call; callers
    // copy out what they keep.
    return {
        {m::kGrass, "grass.bmp", PaintGrass},
        {m::kTurf, "turf.bmp", PaintTurf},
        {m::kEarth, "earth.bmp", PaintEarth},
        {m::kMud, "mud.bmp", PaintMud},
        {m::kWater, "water.bmp", PaintWater},
        {m::kStone, "stone.bmp", PaintStone},
        {m::kMossyStone, "stonem.bmp", PaintMossyStone},
        {m::kRock, "rock.bmp", PaintRock},
        {m::kMossyRock, "rockm.bmp", PaintMossyRock},
        {m::kRockTop, "rocktop.bmp", PaintRockTop},
        {m::kCap, "mushcap.bmp", PaintMushroomCap},
        {m::kStem, "mushstem.bmp", PaintMushroomStem},
        {m::kGills, "mushgill.bmp", PaintMushroomGills},
    };
}

}  // namespace

Material3ds ModelMaterial(const std::string& name) {
    for (const MaterialRow& row : Rows()) {
        if (name != row.Name) continue;
        Material3ds m;
        m.Name = row.Name;
        // White, so that the lit texture shows its own colours; the scene's lights set the level.
        m.Ambient = glm::vec3(1.0f);
        m.Diffuse = glm::vec3(1.0f);
        m.Specular = glm::vec3(0.0f);
        m.TextureFile = row.TextureFile;
        return m;
    }
    throw std::invalid_argument("no model material called " + name);
}

std::vector<ModelTexture> ModelTextures() {
    std::vector<ModelTexture> textures;
    for (const MaterialRow& row : Rows()) textures.push_back({row.TextureFile, row.Paint});
    return textures;
}

Scene3ds SceneOf(Object3ds object) {
    Scene3ds scene;
    // The groups are read before the move below takes them away; an unknown name throws here.
    for (const FaceMaterial3ds& group : object.Materials) scene.Materials.push_back(ModelMaterial(group.MaterialName));
    scene.Objects.push_back(std::move(object));
    return scene;
}

}  // namespace datagen
