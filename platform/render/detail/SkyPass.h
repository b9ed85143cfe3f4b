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

namespace render {

class SkyPass {
public:
    SkyPass();  // GL must be current
    // `viewRotation` is the camera's view matrix without its translation.
    void Draw(const DrawList& list, const glm::mat4& projection, const glm::mat4& viewRotation,
              TextureCache& textures);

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
    GlSampler clamp_;  // the sides' bottom row must stretch down, not wrap to the top
};

}  // namespace render
