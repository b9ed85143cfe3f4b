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

// Where the vertex stands in the pose of these skinning matrices (Actor::ComputeBoneMatrices), on
// the CPU as the shader does it; a bone past the list does not move it.
[[nodiscard]] inline glm::vec3 PosedPosition(const SkinnedVertex& v, const std::vector<glm::mat4>& bones) {
    glm::vec4 p(0.0f);
    for (int k = 0; k < kMaxBonesPerVertex; ++k) {
        if (v.Weights[k] <= 0) continue;
        const std::size_t b = v.Bones[k];
        p += v.Weights[k] * (b < bones.size() ? bones[b] * glm::vec4(v.Position, 1.0f) : glm::vec4(v.Position, 1.0f));
    }
    return glm::vec3(p);
}

}  // namespace scene
