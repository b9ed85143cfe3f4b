// A perspective camera: it looks along its local -Z; its field of view follows from FocalLength
// and the viewport's height.
#pragma once

#include "platform/scene/Node.h"

namespace scene {

enum class CameraStyle { Perspective, PerspectiveKeepFOV };

class Camera : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::Camera; }

    float DepthOfView = 100.0f;  // far plane, world units
    float FocalLength = 50.0f;
    float NearPlaneBias = 1.0f;
    CameraStyle Style = CameraStyle::Perspective;

    // Near plane before NearPlaneBias scales it, world units.
    static constexpr float kBaseNearPlane = 5.0f;

    // Vertical field of view in degrees for a viewport `height` pixels high:
    // 2 atan(25.4 height / (384 FocalLength)).
    [[nodiscard]] double VerticalFieldOfView(int height) const;
    [[nodiscard]] float NearPlane() const { return kBaseNearPlane * NearPlaneBias; }
    [[nodiscard]] glm::mat4 ProjectionMatrix(int width, int height) const;
    // World to eye, with every node in its FrameBetween(between).
    [[nodiscard]] glm::mat4 ViewMatrix(double between = 1.0) const;
    // World to eye for a camera whose local-to-world matrix is `world`.
    [[nodiscard]] static glm::mat4 ViewMatrixOf(const glm::mat4& world);
    // Unit view direction in world space.
    [[nodiscard]] glm::vec3 ViewDirection() const;
};

}  // namespace scene
