// Draws sky boxes first, centred on the eye, with depth writes off: up to six faces of library
// materials, the side images placed by the box's style (see scene/SkyBox.h for the faces' order).
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GlObjects.h"
#include "platform/render/TextureCache.h"

#include <glm/glm.hpp>

namespace render {

class SkyPass {
public:
    SkyPass();  // GL must be current
    // `viewRotation` is the camera's view matrix without its translation.
    void Draw(const DrawList& list, const glm::mat4& projection, const glm::mat4& viewRotation,
              TextureCache& textures);

private:
    GlProgram program_;
    GLint matrix_ = -1;
    GLint scaleOffset_ = -1;
    GLint clip_ = -1;
    GLint colour_ = -1;
    GLint textured_ = -1;
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlSampler clamp_;  // the sides' bottom row must stretch down, not wrap to the top
};

}  // namespace render
