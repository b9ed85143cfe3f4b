// A named material of a library: colours, an optional texture and how both are blended.
#pragma once

#include "platform/scene/Image.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace scene {

// Opaque; Transparency = alpha blend; Additive; AlphaTest50 and AlphaTest100 keep fragments whose
// alpha passes 0.5 or 1.0; Modulate = destination * source; Custom = alpha blend that still writes
// depth.
enum class BlendMode { Opaque, Transparency, Additive, AlphaTest50, AlphaTest100, Modulate, Custom };

// How the texture colour meets the lit material colour. Replace shows the texture unlit.
enum class TexMode { Decal, Modulate, Blend, Replace, Add };

enum class MinFilter { Nearest, Linear, LinearMipmapLinear };
enum class MagFilter { Nearest, Linear };

struct Texture {
    std::shared_ptr<const scene::Image> Image;  // null when the material has no picture
    std::string ImageFile;               // the name it was read from, as given
    TexMode TextureMode = TexMode::Modulate;
    bool Disabled = true;
    scene::MinFilter MinFilter = scene::MinFilter::LinearMipmapLinear;
    scene::MagFilter MagFilter = scene::MagFilter::Linear;
};

struct LibMaterial {
    std::string Name;
    BlendMode BlendingMode = BlendMode::Opaque;
    glm::vec4 Ambient{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 Diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 Specular{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 Emission{0.0f, 0.0f, 0.0f, 1.0f};
    float Shininess = 0.0f;
    scene::Texture Texture;
};

}  // namespace scene
