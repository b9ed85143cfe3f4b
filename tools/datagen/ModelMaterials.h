// The materials of the tile and mushroom meshes and the textures they name. A name starts with
// the game's look codes: "a", then blending (1 opaque, 2 alpha blend), then texture mode
// (2 modulate: the texture is lit).
#pragma once

#include "platform/scene/Image.h"
#include "tools/datagen/Writer3ds.h"

#include <functional>
#include <string>
#include <vector>

namespace datagen::materials {

inline constexpr const char* kGrass = "a12grass";
inline constexpr const char* kTurf = "a12turf";
inline constexpr const char* kEarth = "a12earth";
inline constexpr const char* kMud = "a12mud";
inline constexpr const char* kWater = "a22water";
inline constexpr const char* kStone = "a12stone";
inline constexpr const char* kMossyStone = "a12stonem";
inline constexpr const char* kRock = "a12rock";
inline constexpr const char* kMossyRock = "a12rockm";
inline constexpr const char* kRockTop = "a12rtop";
inline constexpr const char* kCap = "a12cap";
inline constexpr const char* kStem = "a12stem";
inline constexpr const char* kGills = "a12gill";

}  // namespace datagen::materials

namespace datagen {

struct ModelTexture {
    std::string FileName;  // lower case, beside the meshes
    std::function<scene::Image()> Paint;
};

// The material called `name`, with its texture file. Throws std::invalid_argument for a name that
// is not one of the above.
[[nodiscard]] Material3ds ModelMaterial(const std::string& name);
// Every texture the materials name, in a fixed order.
[[nodiscard]] std::vector<ModelTexture> ModelTextures();

// A scene of one object with every material its faces name, in the order first named.
[[nodiscard]] Scene3ds SceneOf(Object3ds object);

}  // namespace datagen
