/*
 * Derives a camera's projection and view from its lens fields and its node's world matrix.
 */
#include "platform/scene/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace scene {

double Camera::VerticalFieldOfView(int height) const {
    // A taller viewport sees more: at FocalLength 50, 384 pixels give about 54 degrees and 768
    // about 91.
    return glm::degrees(2.0 * std::atan(25.4 * height / (384.0 * FocalLength)));
}

glm::mat4 Camera::ProjectionMatrix(int width, int height) const {
    // At least 1, so that a viewport of no height does not divide by zero.
    const int h = std::max(height, 1);
    const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(h);
    return glm::perspective(static_cast<float>(glm::radians(VerticalFieldOfView(h))), aspect, NearPlane(),
                            DepthOfView);
}

glm::mat4 Camera::ViewMatrix(double between) const { return ViewMatrixOf(AbsoluteMatrix(between)); }

glm::mat4 Camera::ViewMatrixOf(const glm::mat4& world) {
    // Drop the scale so that a scaled parent does not stretch the view.
    glm::mat4 m = world;
    for (int i = 0; i < 3; ++i) m[i] = glm::vec4(glm::normalize(glm::vec3(m[i])), 0.0f);
    return glm::inverse(m);
}

glm::vec3 Camera::ViewDirection() const {
    // Column 2 is the local Z axis in world space.
    return glm::normalize(-glm::vec3(AbsoluteMatrix()[2]));
}

}  // namespace scene
