// The per-frame uniform block every mesh program reads (std140 layout, see MeshShaders.cpp).
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/BufferSettings.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/GlObjects.h"
#include "platform/render/detail/MeshShaders.h"

#include <glm/glm.hpp>

namespace render {

struct FrameUniforms {
    glm::mat4 ViewProj{1.0f};
    glm::vec4 Eye{0.0f};
    glm::vec4 FogColor{0.0f};
    glm::vec4 Fog{0.0f};  // start, end, 1 / (end - start)
    glm::vec4 Clip{0.0f};  // x: the clip plane's world height
    glm::vec4 SceneAmbient{0.0f};
    glm::ivec4 LightCount{0};
    glm::vec4 LightPosition[kMaxLights]{};
    glm::vec4 LightDiffuse[kMaxLights]{};
    glm::vec4 LightAmbient[kMaxLights]{};
    glm::vec4 LightAttenuation[kMaxLights]{};
};

// Fills the block for one frame: the first kMaxLights lights of the list count; fog off is a fog
// that starts beyond any distance. `clipBelow` is the clip plane's height.
[[nodiscard]] FrameUniforms MakeFrameUniforms(const glm::mat4& viewProj, const glm::vec3& eye,
                                              const BufferSettings& buffer, const std::vector<LightInstance>& lights,
                                              float clipBelow);

// The block's GL buffer, bound at kFrameBlockBinding.
class FrameBlock {
public:
    FrameBlock();
    void Upload(const FrameUniforms& uniforms);

private:
    GlBuffer buffer_;
};

}  // namespace render
