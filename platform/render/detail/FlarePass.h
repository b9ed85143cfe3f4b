// Draws lens flares last, additively and without the depth test: glow, streaks and ring at the
// source, secondaries along the line from the source through the screen centre.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/BufferSettings.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/FlareLayout.h"
#include "platform/render/detail/GlObjects.h"

#include <glm/glm.hpp>

#include <unordered_map>

namespace render {

class FlarePass {
public:
    FlarePass();  // GL must be current; paints the flare textures
    void Draw(const DrawList& list, const glm::mat4& viewProj, const Viewport& viewport);

private:
    void Sprite(GLuint texture, const glm::vec2& centrePixels, const glm::vec2& halfSizePixels, float degrees,
                const glm::vec4& colour, const glm::vec2& viewportSize);
    const FlareLayout& LayoutFor(const scene::LensFlare& flare);

    GlProgram program_;
    GLint centre_ = -1;
    GLint axes_ = -1;
    GLint colour_ = -1;
    GlVertexArray vao_;
    GlBuffer corners_;
    GlTexture glow_;
    GlTexture ring_;
    GlTexture streak_;
    GlTexture disc_;
    struct CachedLayout {
        float Size;
        std::int32_t Seed;
        int NumSecs;
        int NumStreaks;
        float StreakWidth;
        float StreakAngle;
        FlareLayout Layout;
    };
    std::unordered_map<const scene::LensFlare*, CachedLayout> layouts_;
};

}  // namespace render
