/*
 * Gathers the values a frame's draws share into one plain struct and copies that struct byte for
 * byte into a uniform buffer. MakeFrameUniforms makes no GL calls; its result reaches the shaders
 * only through FrameBlock::Upload, which therefore has to run before the draws that read it.
 */
#include "platform/render/detail/FrameUniforms.h"

#include "platform/scene/LightSource.h"

#include <algorithm>

namespace render {

FrameUniforms MakeFrameUniforms(const glm::mat4& viewProj, const glm::vec3& eye, const BufferSettings& buffer,
                                const std::vector<LightInstance>& lights, float clipBelow) {
    FrameUniforms u;
    u.Clip = {clipBelow, 0.0f, 0.0f, 0.0f};
    u.ViewProj = viewProj;
    u.Eye = glm::vec4(eye, 1.0f);
    u.FogColor = buffer.FogColor;
    if (buffer.FogEnable) {
        // The floor keeps the reciprocal finite when the end is not beyond the start. Start 10 and
        // end 60 store 0.02; equal values store 1000, almost a hard step.
        const float span = std::max(buffer.FogEnd - buffer.FogStart, 1e-3f);
        u.Fog = {buffer.FogStart, buffer.FogEnd, 1.0f / span, 0.0f};
    } else {
        u.Fog = {1e30f, 2e30f, 1e-30f, 0.0f};
    }
    u.SceneAmbient = buffer.AmbientColor;
    const int count = static_cast<int>(std::min<std::size_t>(lights.size(), kMaxLights));
    u.LightCount = glm::ivec4(count, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        const scene::LightSource& light = *lights[i].Light;
        u.LightPosition[i] = glm::vec4(lights[i].Position, 1.0f);
        u.LightDiffuse[i] = light.Diffuse;
        u.LightAmbient[i] = light.Ambient;
        u.LightAttenuation[i] =
            glm::vec4(light.ConstAttenuation, light.LinearAttenuation, light.QuadraticAttenuation, 0.0f);
    }
    return u;
}

FrameBlock::FrameBlock() : buffer_(GlBuffer::Create()) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_.Id());
    // Only reserves the storage; its contents are undefined until Upload.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, buffer_.Id());
}

void FrameBlock::Upload(const FrameUniforms& uniforms) {
    glBindBuffer(GL_UNIFORM_BUFFER, buffer_.Id());
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &uniforms);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, buffer_.Id());
}

}  // namespace render
