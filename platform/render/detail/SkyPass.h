// Draws sky boxes after the opaque surfaces, centred on the eye, on the far plane with the depth
// test on and depth writes off, so that only uncovered pixels are shaded: up to six faces of
// library materials, the side images placed by the box's style (see scene/SkyBox.h for the
// faces' order).
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/GlObjects.h"
#include "platform/render/detail/TextureCache.h"

#include <glm/glm.hpp>

#include <optional>

namespace render {

class SkyPass {
public:
    SkyPass();  // GL must be current
    // True when a box of the list paints every pixel that the surfaces leave: its style shows
    // its sides all round (no half left empty), and the faces it names none are drawn in `close`.
    [[nodiscard]] static bool Covers(const DrawList& list);
    // `viewRotation` is the camera's view matrix without its translation. With `close` the faces a
    // box names none (the game's has no bottom) are drawn in that colour, so that the box is
    // closed and the frame needs no colour clear. `mipmaps` samples the images' mipmaps as the
    // sky once did (for comparing); without, it reads the image itself, which the sky barely
    // shrinks.
    void Draw(const DrawList& list, const glm::mat4& projection, const glm::mat4& viewRotation,
              TextureCache& textures, const std::optional<glm::vec4>& close, bool mipmaps);

private:
    struct Program {
        explicit Program(bool clip);  // clip: may drop what lies beyond the image
        GlProgram Gl;
        GLint Matrix = -1;
        GLint ScaleOffset = -1;
        GLint Clip = -1;
        GLint Colour = -1;
        GLint Textured = -1;
    };
    Program whole_;
    Program clipped_;
    GlVertexArray vao_;
    GlBuffer vertices_;
    // The sides' bottom row must stretch down, not wrap to the top.
    GlSampler clamp_;
    GlSampler clampMipmapped_;
};

}  // namespace render
