#include "terrain/u_Sky.h"

#include "utils/TarvoUtils.h"

#include <string>

void LoadSky(scene::MaterialLibrary& ML1) {
    for (int n = 1; n <= 5; ++n) {
        scene::LibMaterial& material = ML1.AddTextureMaterial("Sky" + IntToText(n), "box_" + IntToText(n) + ".JPG");
        material.Texture.TextureMode = scene::TexMode::Replace;
        material.Texture.Disabled = false;
    }
}
