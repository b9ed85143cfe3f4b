// GL textures made from scene images, uploaded once per image and kept while the image lives.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/GlObjects.h"
#include "platform/scene/Material.h"

#include <memory>
#include <unordered_map>

namespace render {

class TextureCache {
public:
    // The texture of `texture`'s image, uploaded on first sight with mipmaps and the texture's
    // filters (rows flipped: images are stored top row first, v = 0 is the bottom). 0 when the
    // texture is disabled or has no image. An upload first lets go of the textures of images
    // that are gone.
    [[nodiscard]] GLuint Get(const scene::Texture& texture);
    // For images the renderer makes itself (flare shapes).
    [[nodiscard]] GLuint Get(const std::shared_ptr<const scene::Image>& image, scene::MinFilter min,
                             scene::MagFilter mag);

    [[nodiscard]] std::size_t Count() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<const scene::Image> Image;  // a freed image's address may come back
        GlTexture Texture;
    };
    std::unordered_map<const scene::Image*, Entry> textures_;
};

// Uploads `image` into a new texture (rows flipped) with mipmaps when `min` asks for them.
[[nodiscard]] GlTexture UploadTexture(const scene::Image& image, scene::MinFilter min, scene::MagFilter mag);

}  // namespace render
