// A point light in the scene; the renderer reads its colours and attenuation.
#pragma once

#include "platform/scene/Node.h"

namespace scene {

enum class LightStyle { Omni, Spot, Parallel };

class LightSource : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::LightSource; }

    LightStyle Style = LightStyle::Omni;
    bool Shining = true;
    glm::vec4 Ambient{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 Diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 Specular{0.0f, 0.0f, 0.0f, 1.0f};
    float ConstAttenuation = 1.0f;
    float LinearAttenuation = 0.0f;
    float QuadraticAttenuation = 0.0f;
    float SpotCutOff = 180.0f;
    float SpotExponent = 0.0f;
};

}  // namespace scene
