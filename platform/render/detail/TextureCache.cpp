/*
 * Turns scene images into GL textures and hands out the same texture for as long as the image
 * lives. Get looks an image up by address and checks through a weak pointer that it is still the
 * same object; otherwise it drops the textures of dead images and uploads this one. UploadTexture
 * flips the rows of each level and builds the mipmap chain on the CPU when the filter needs it.
 */
#include "platform/render/detail/TextureCache.h"

#include "platform/render/detail/Mipmaps.h"

#include <cstring>
#include <vector>

namespace render {

namespace {

GLint GlMin(scene::MinFilter f) {
    switch (f) {
        case scene::MinFilter::Nearest: return GL_NEAREST;
        case scene::MinFilter::Linear: return GL_LINEAR;
        case scene::MinFilter::LinearMipmapLinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

// Images are stored top row first; GL's v = 0 is the bottom row.
void UploadLevel(int level, const scene::Image& image, std::vector<std::uint8_t>& flipped) {
    // Four bytes a pixel, without padding between rows. In an image 4 rows high, row 0 is copied
    // to row 3 and row 3 to row 0.
    const std::size_t row = static_cast<std::size_t>(image.Width) * 4;
    flipped.resize(row * static_cast<std::size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        std::memcpy(&flipped[static_cast<std::size_t>(image.Height - 1 - y) * row],
                    &image.Pixels[static_cast<std::size_t>(y) * row], row);
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
}

}  // namespace

GlTexture UploadTexture(const scene::Image& image, scene::MinFilter min, scene::MagFilter mag) {
    GlTexture texture = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.Id());
    // An alignment of 8 left by other code would make GL read a 3 pixel row of 12 bytes as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> flipped;
    UploadLevel(0, image, flipped);
    int levels = 1;
    if (min == scene::MinFilter::LinearMipmapLinear) {
        // The two images take turns: each level is made from `previous` into `next`, then they
        // swap, so source and result are never the same object. An 8 by 8 image gives levels of 4,
        // 2 and 1 after level 0.
        scene::Image previous;
        scene::Image next;
        const scene::Image* source = &image;
        while (source->Width > 1 || source->Height > 1) {
            HalveImage(*source, next);
            UploadLevel(levels++, next, flipped);
            std::swap(previous, next);
            source = &previous;
        }
    }
    // GL otherwise expects a much longer chain and treats the texture as incomplete under a mipmap
    // filter. With one level the limit is 0, so even a mipmapping sampler can read it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlMin(min));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag == scene::MagFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

GLuint TextureCache::Get(const scene::Texture& texture) {
    if (texture.Disabled || !texture.Image) return 0;
    return Get(texture.Image, texture.MinFilter, texture.MagFilter);
}

GLuint TextureCache::Get(const std::shared_ptr<const scene::Image>& image, scene::MinFilter min,
                         scene::MagFilter mag) {
    // UploadLevel copies Width * Height * 4 bytes, so a shorter buffer would be read past its end.
    // The cast comes first to keep the product out of int.
    if (!image || image->Width <= 0 || image->Height <= 0 ||
        image->Pixels.size() < static_cast<std::size_t>(image->Width) * image->Height * 4) {
        return 0;
    }
    auto found = textures_.find(image.get());
    // The filters are not part of the key: the first request for an image decides them while its
    // texture is kept.
    if (found != textures_.end() && found->second.Image.lock() == image) return found->second.Texture.Id();
    // A new game's dinosaur brings new pictures and frees the old ones: their textures go now,
    // or every game played would keep its own in the driver's memory.
    std::erase_if(textures_, [](const auto& kept) { return kept.second.Image.expired(); });
    Entry entry{image, UploadTexture(*image, min, mag)};
    // Read before the entry is moved into the map, since the move takes the texture along.
    const GLuint id = entry.Texture.Id();
    textures_.insert_or_assign(image.get(), std::move(entry));
    return id;
}

}  // namespace render
