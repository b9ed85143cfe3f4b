// The materials of the tile and mushroom meshes and the textures they name. A name starts with
// the look code the model library reads (terrain/MaterialCode.h).
#pragma once

#include "platform/scene/Image.h"
#include "terrain/MaterialCode.h"
#include "tools/datagen/Writer3ds.h"

#include <functional>
#include <string>
#include <vector>

namespace datagen::materials {

// Every surface is opaque with a lit texture, but the water, blended over the pool's floor.
inline constexpr MaterialCode kLit{scene::BlendMode::Opaque, scene::TexMode::Modulate};
inline constexpr MaterialCode kLitBlended{scene::BlendMode::Transparency, scene::TexMode::Modulate};

inline const std::string kGrass = CodedMaterialName(kLit, "grass");
inline const std::string kTurf = CodedMaterialName(kLit, "turf");
inline const std::string kEarth = CodedMaterialName(kLit, "earth");
inline const std::string kMud = CodedMaterialName(kLit, "mud");
inline const std::string kWater = CodedMaterialName(kLitBlended, "water");
inline const std::string kStone = CodedMaterialName(kLit, "stone");
inline const std::string kMossyStone = CodedMaterialName(kLit, "stonem");
inline const std::string kRock = CodedMaterialName(kLit, "rock");
inline const std::string kMossyRock = CodedMaterialName(kLit, "rockm");
inline const std::string kRockTop = CodedMaterialName(kLit, "rtop");
inline const std::string kCap = CodedMaterialName(kLit, "cap");
inline const std::string kStem = CodedMaterialName(kLit, "stem");
inline const std::string kGills = CodedMaterialName(kLit, "gill");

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
