/*
 * Projects each flare's source to the screen, fades it by where it lands and adds its layout to
 * the picture as textured quads. Draw does the culling and fading, LayoutFor supplies the cached
 * shapes, and Sprite turns a position and half size in pixels into the uniforms that place one
 * shared quad. Sprite relies on Draw having bound the program, the vertex array and texture unit
 * 0. Depth and blend state is touched only once a flare proves visible, and is set back after the
 * last one.
 */
#include "platform/render/detail/FlarePass.h"

#include "platform/render/detail/ShaderProgram.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/scene/LensFlare.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>

namespace render {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // -1..1
uniform vec2 uCentre;  // clip space
uniform mat2 uAxes;    // the sprite's half extents, turned, in clip space
out vec2 vTexCoord;
void main() {
    vTexCoord = aCorner * 0.5 + 0.5;
    gl_Position = vec4(uCentre + uAxes * aCorner, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * uColour; }
)";

constexpr int kTextureSize = 128;

GlTexture Upload(const scene::Image& image) {
    return UploadTexture(image, scene::MinFilter::LinearMipmapLinear, scene::MagFilter::Linear);
}

}  // namespace

FlarePass::FlarePass()
    : program_(LinkProgram("lens flare program", kVertex, kFragment)),
      vao_(GlVertexArray::Create()),
      corners_(GlBuffer::Create()),
      glow_(Upload(GlowImage(kTextureSize))),
      ring_(Upload(RingImage(kTextureSize))),
      streak_(Upload(StreakImage(kTextureSize))),
      disc_(Upload(DiscImage(kTextureSize))) {
    centre_ = glGetUniformLocation(program_.Id(), "uCentre");
    axes_ = glGetUniformLocation(program_.Id(), "uAxes");
    colour_ = glGetUniformLocation(program_.Id(), "uColour");
    glUseProgram(program_.Id());
    // Uniform values stay with the program object, so the sampler is tied to unit 0 once and Draw
    // only has to activate that unit.
    glUniform1i(glGetUniformLocation(program_.Id(), "uTexture"), 0);
    // Strip order: the first three corners form the lower left triangle, the last three the upper
    // right one.
    constexpr std::array<glm::vec2, 4> corners = {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
    glBindVertexArray(vao_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.Id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
}

// The cache is keyed by the flare's address and checked against the six settings copied when the
// entry was made, so a changed Size or Seed rebuilds the entry in place. The reference points into
// the map: adding other flares leaves it valid, but a rebuild for the same flare overwrites what
// it shows.
const FlareLayout& FlarePass::LayoutFor(const scene::LensFlare& flare) {
    auto found = layouts_.find(&flare);
    const bool same = found != layouts_.end() && found->second.Size == flare.Size && found->second.Seed == flare.Seed &&
                      found->second.NumSecs == flare.NumSecs && found->second.NumStreaks == flare.NumStreaks &&
                      found->second.StreakWidth == flare.StreakWidth && found->second.StreakAngle == flare.StreakAngle;
    if (same) return found->second.Layout;
    CachedLayout entry{flare.Size, flare.Seed, flare.NumSecs, flare.NumStreaks, flare.StreakWidth, flare.StreakAngle,
                       LayoutOf(flare)};
    return layouts_.insert_or_assign(&flare, entry).first->second.Layout;
}

// The half extents are turned while still in pixels and only then scaled to clip space, so a
// turned sprite keeps its shape in a viewport that is not square. At 800 by 600, a half width of
// 80 becomes (0.2, 0) unturned and about (0, 0.267) at 90 degrees.
void FlarePass::Sprite(GLuint texture, const glm::vec2& centrePixels, const glm::vec2& halfSizePixels, float degrees,
                       const glm::vec4& colour, const glm::vec2& viewportSize) {
    const float a = glm::radians(degrees);
    const glm::vec2 toClip = 2.0f / viewportSize;
    const glm::vec2 x = glm::vec2(std::cos(a), std::sin(a)) * halfSizePixels.x * toClip;
    const glm::vec2 y = glm::vec2(-std::sin(a), std::cos(a)) * halfSizePixels.y * toClip;
    const glm::mat2 axes(x, y);
    const glm::vec2 centre = centrePixels * toClip;
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform2fv(centre_, 1, glm::value_ptr(centre));
    glUniformMatrix2fv(axes_, 1, GL_FALSE, glm::value_ptr(axes));
    glUniform4fv(colour_, 1, glm::value_ptr(colour));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void FlarePass::Draw(const DrawList& list, const glm::mat4& viewProj, const Viewport& viewport) {
    // A zero width or height would make Sprite divide by zero.
    if (list.Flares.empty() || viewport.Width <= 0 || viewport.Height <= 0) return;
    const glm::vec2 size(static_cast<float>(viewport.Width), static_cast<float>(viewport.Height));
    bool started = false;
    for (const FlareInstance& instance : list.Flares) {
        const glm::vec4 clip = viewProj * glm::vec4(instance.Position, 1.0f);
        if (clip.w <= 0.0f) continue;  // behind the eye
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const float fade = FlareFade(ndc, size);
        if (fade <= 0.0f) continue;
        if (!started) {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            // The colour times its alpha is added to what is already there, so the sprites need no
            // sorting.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glUseProgram(program_.Id());
            glBindVertexArray(vao_.Id());
            glActiveTexture(GL_TEXTURE0);
            started = true;
        }
        const scene::LensFlare& flare = *instance.Flare;
        const FlareLayout& layout = LayoutFor(flare);
        // Pixels from the viewport's centre, y up.
        const glm::vec2 source = ndc * size * 0.5f;
        // Squeeze scales a sprite's own y extent before Sprite turns it, so on a streak it changes
        // the thickness of the ray and not its direction.
        const glm::vec2 squeeze(1.0f, flare.Squeeze);
        // Alpha alone is enough to dim the sprite, since blending multiplies the colour by it.
        const auto faded = [fade](glm::vec4 c) { return glm::vec4(glm::vec3(c), c.a * fade); };
        Sprite(glow_.Id(), source, glm::vec2(layout.GlowRadius) * squeeze, 0.0f, faded(layout.GlowColour), size);
        for (int i = 0; i < layout.StreakCount; ++i) {
            const glm::vec2 half(layout.StreakLength, layout.StreakWidth * 4.0f);
            Sprite(streak_.Id(), source, half * squeeze, layout.StreakAngles[static_cast<std::size_t>(i)],
                   faded(layout.StreakColour), size);
        }
        Sprite(ring_.Id(), source, glm::vec2(layout.RingRadius) * squeeze, 0.0f, faded(layout.RingColour), size);
        // With the source at (200, 100), an Along of 0.5 lands at (100, 50) and one of 2 at (-200,
        // -100).
        for (int i = 0; i < layout.SecondaryCount; ++i) {
            const FlareSecondary& s = layout.Secondaries[static_cast<std::size_t>(i)];
            // Along the line from the source through the centre (the origin here).
            const glm::vec2 at = source * (1.0f - s.Along);
            Sprite(s.Ring ? ring_.Id() : disc_.Id(), at, glm::vec2(s.Radius) * squeeze, 0.0f, faded(s.Colour), size);
        }
    }
    // Sets fixed values, not the ones found on entry. The additive blend function, the program and
    // the vertex array stay set.
    if (started) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }
}

}  // namespace render
