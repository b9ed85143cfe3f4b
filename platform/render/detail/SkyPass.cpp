/*
 * Paints sky boxes as a unit cube around the eye, over the pixels that earlier surfaces left at
 * far depth. The constructor builds what stays the same: two programs, one vertex buffer holding
 * the faces and two clamping samplers. For each box, Draw combines the camera's rotation with the
 * box's own, then goes face by face, taking the material by name and the image placement from the
 * box's style. Covers reads the same style table, so its answer agrees with what Draw leaves
 * unpainted. Both need a current GL context, and Draw relies on the opaque depth already being in
 * the buffer.
 */
#include "platform/render/detail/SkyPass.h"

#include "platform/render/detail/MeshPass.h"
#include "platform/render/detail/ShaderProgram.h"
#include "platform/scene/SkyBox.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <string>

namespace render {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aFace;  // where on the face, -1..1 right and up
uniform mat4 uMatrix;
uniform vec2 uScaleOffset;  // maps the face's height to the image's v
out vec2 vTexCoord;
void main() {
    vTexCoord = vec2(aFace.x * 0.5 + 0.5, aFace.y * uScaleOffset.x + uScaleOffset.y);
    vec4 p = uMatrix * vec4(aPosition, 1.0);
    // On the far plane: drawn after the opaque surfaces, it shades only the pixels they left.
    gl_Position = p.xyww;
}
)";

// Only the clipping program discards: a discard costs llvmpipe its early depth test.
constexpr const char* kFragment = R"(
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform int uClip;  // 1: nothing below the image, 2: nothing above it
uniform vec4 uColour;
uniform bool uTextured;
out vec4 fragColor;
void main() {
#if CLIP
    if ((uClip == 1 && vTexCoord.y < 0.0) || (uClip == 2 && vTexCoord.y > 1.0)) discard;
#endif
    fragColor = uTextured ? texture(uTexture, vTexCoord) : uColour;
}
)";

// The version directive has to come before everything else in GLSL, so kFragment carries none and
// the CLIP define goes in between.
std::string FragmentSource(bool clip) {
    return std::string("#version 330 core\n#define CLIP ") + (clip ? "1" : "0") + "\n" + kFragment;
}

// A cube face as its middle and two half-edges: a corner is Centre + s * Right + t * Up with s and
// t at -1 or 1. For the front face, (-1, -1) gives (1, -1, 1).
struct Face {
    glm::vec3 Centre, Right, Up;
};

// Front, Right, Back, Left, Top, Bottom, as documented in scene/SkyBox.h.
constexpr std::array<Face, 6> kFaces = {{
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
}};

struct SkyVertex {
    glm::vec3 Position;
    glm::vec2 Face;
};

// The cases must follow the order of kFaces, since Draw uses one index for both.
const std::string& NameOf(const scene::SkyBox& sky, std::size_t face) {
    switch (face) {
        case 0: return sky.MatNameFront;
        case 1: return sky.MatNameRight;
        case 2: return sky.MatNameBack;
        case 3: return sky.MatNameLeft;
        case 4: return sky.MatNameTop;
        default: return sky.MatNameBottom;
    }
}

// ScaleOffset holds the scale in x and the offset in y of v = height * scale + offset; Clip takes
// the values of uClip.
struct SideLayout {
    glm::vec2 ScaleOffset;
    int Clip;
};

// Heights run from -1 to 1. Full maps them to v 0..1. The top half styles use v = height, so the
// image starts at the horizon and below it v is negative: dropped with clip 1, or filled from the
// image's bottom row when clamped. The bottom half uses v = height + 1, reaching 1 at the horizon,
// and clip 2 drops the rest.
SideLayout SidesOf(scene::SkyBoxStyle style) {
    switch (style) {
        case scene::SkyBoxStyle::sbsFull: return {{0.5f, 0.5f}, 0};
        case scene::SkyBoxStyle::sbsTopHalf: return {{1.0f, 0.0f}, 1};
        case scene::SkyBoxStyle::sbsBottomHalf: return {{1.0f, 1.0f}, 2};
        case scene::SkyBoxStyle::sbsTopHalfClamped: return {{1.0f, 0.0f}, 0};
    }
    return {{0.5f, 0.5f}, 0};
}

}  // namespace

// In the program without clipping uClip is unused, so its location may be -1, which glUniform1i
// silently ignores; Draw can therefore set it for both. The sampler's unit is set once here,
// matching the unit 0 that Draw binds.
SkyPass::Program::Program(bool clip) : Gl(LinkProgram("sky program", kVertex, FragmentSource(clip))) {
    Matrix = glGetUniformLocation(Gl.Id(), "uMatrix");
    ScaleOffset = glGetUniformLocation(Gl.Id(), "uScaleOffset");
    Clip = glGetUniformLocation(Gl.Id(), "uClip");
    Colour = glGetUniformLocation(Gl.Id(), "uColour");
    Textured = glGetUniformLocation(Gl.Id(), "uTextured");
    glUseProgram(Gl.Id());
    glUniform1i(glGetUniformLocation(Gl.Id(), "uTexture"), 0);
}

SkyPass::SkyPass()
    : whole_(false),
      clipped_(true),
      vao_(GlVertexArray::Create()),
      vertices_(GlBuffer::Create()),
      clamp_(GlSampler::Create()),
      clampMipmapped_(GlSampler::Create()) {
    std::array<SkyVertex, 36> vertices{};
    constexpr std::array<glm::vec2, 6> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}}};
    for (std::size_t f = 0; f < kFaces.size(); ++f) {
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const glm::vec2 st = corners[k];
            // Face f fills vertices f * 6 to f * 6 + 5, the range Draw passes to glDrawArrays.
            vertices[f * 6 + k] = {kFaces[f].Centre + st.x * kFaces[f].Right + st.y * kFaces[f].Up, st};
        }
    }
    glBindVertexArray(vao_.Id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<const void*>(offsetof(SkyVertex, Face)));
    glBindVertexArray(0);

    for (const GlSampler* sampler : {&clamp_, &clampMipmapped_}) {
        glSamplerParameteri(sampler->Id(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler->Id(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler->Id(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glSamplerParameteri(clamp_.Id(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(clampMipmapped_.Id(), GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

bool SkyPass::Covers(const DrawList& list) {
    for (const SkyInstance& sky : list.Skies) {
        if (SidesOf(sky.Sky->Style).Clip == 0) return true;
    }
    return false;
}

void SkyPass::Draw(const DrawList& list, const glm::mat4& projection, const glm::mat4& viewRotation,
                   TextureCache& textures, const std::optional<glm::vec4>& close, bool mipmaps) {
    if (list.Skies.empty()) return;
    // Depth test on, writes off: covered pixels fail at once, and a later box still paints over
    // an earlier one on the same far plane.
    glEnable(GL_DEPTH_TEST);
    // The vertex shader puts the sky at depth exactly 1, equal to a cleared depth buffer, so
    // GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, mipmaps ? clampMipmapped_.Id() : clamp_.Id());
    for (const SkyInstance& sky : list.Skies) {
        // Only the box's turn counts: it sits on the eye and its size does not show.
        glm::mat4 turn(1.0f);
        // Normalising the axes removes the scale, and the translation column is never copied.
        for (int i = 0; i < 3; ++i) turn[i] = glm::vec4(glm::normalize(glm::vec3(sky.World[i])), 0.0f);
        const glm::mat4 matrix = projection * viewRotation * turn;
        const SideLayout sides = SidesOf(sky.Sky->Style);
        // Half styles stay open even with a close colour: their unnamed faces are skipped.
        const bool closing = close.has_value() && sides.Clip == 0;
        // Reset for each box, because the matrix differs and must be uploaded again to whichever
        // program is used.
        const Program* bound = nullptr;
        for (std::size_t f = 0; f < kFaces.size(); ++f) {
            const std::string& name = NameOf(*sky.Sky, f);
            if (name.empty() && !closing) continue;
            const scene::LibMaterial* material = name.empty() ? nullptr : &MaterialNamed(sky.Sky->MaterialLibrary, name);
            const GLuint texture = material != nullptr ? textures.Get(material->Texture) : 0;
            const bool side = f < 4;
            const int clip = side ? sides.Clip : 0;
            const Program& program = clip != 0 ? clipped_ : whole_;
            if (bound != &program) {
                glUseProgram(program.Gl.Id());
                glUniformMatrix4fv(program.Matrix, 1, GL_FALSE, glm::value_ptr(matrix));
                bound = &program;
            }
            glUniform2fv(program.ScaleOffset, 1, glm::value_ptr(side ? sides.ScaleOffset : glm::vec2(0.5f, 0.5f)));
            glUniform1i(program.Clip, clip);
            glUniform1i(program.Textured, texture != 0 ? 1 : 0);
            // Without a material the face got past the skip above only because closing is true, so
            // close holds a value here.
            glUniform4fv(program.Colour, 1, glm::value_ptr(material != nullptr ? material->Diffuse : *close));
            if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(f * 6), 6);
        }
    }
    // A sampler left bound would override the filters and wrapping of textures that later passes
    // use on this unit.
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
}

}  // namespace render
