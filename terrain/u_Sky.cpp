/*
 * One counter numbers both material and image, so Sky3 takes box_3.JPG; the drawing settings
 * follow only once the image has been added.
 */
#include "terrain/u_Sky.h"

#include "utils/TarvoUtils.h"

#include <string>

void LoadSky(scene::MaterialLibrary& ML1, const std::filesystem::path& Folder) {
    for (int n = 1; n <= 5; ++n) {
        scene::LibMaterial& material = ML1.AddTextureMaterial("Sky" + IntToText(n),
                                                                   (Folder / ("box_" + IntToText(n) + ".JPG")).string());
        material.Texture.TextureMode = scene::TexMode::Replace;
        material.Texture.Disabled = false;
    }
}
