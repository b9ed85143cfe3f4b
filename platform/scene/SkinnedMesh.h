// A skinned mesh as plain data, ready for upload: vertices bound to up to four bones each.
#pragma once

#include "platform/scene/Mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include <vector>

namespace scene {

inline constexpr int kMaxBonesPerVertex = 4;

// Position and normal in the reference pose, in the file's own coordinates; v = 0 is the bottom of
// the image. Weights sum to 1, strongest first; unused slots have bone 0 and weight 0.
struct SkinnedVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f};
    glm::vec2 TexCoord{0.0f};
    glm::u16vec4 Bones{0};
    glm::vec4 Weights{1.0f, 0.0f, 0.0f, 0.0f};
};

struct SkinnedMesh {
    std::vector<SkinnedVertex> Vertices;
    std::vector<FaceGroup> FaceGroups;  // one per material name, in order of first use
};

}  // namespace scene
