// A bone hierarchy with its frames (read-only clip data) and the pure pose sampler for skinning.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace scene {

struct SkeletonBone {
    std::string Name;  // as the file spells it
    int Parent = -1;   // index into the skeleton's bones; -1 for a root
};

// One bone's pose relative to its parent.
struct BoneTransform {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// SMD angles in radians, applied about X first, then Y, then Z: R = Rz * Ry * Rx.
[[nodiscard]] BoneTransform BoneFromEuler(const glm::vec3& position, const glm::vec3& radians);

// Positions lerped, rotations slerped along the shorter arc; t in [0, 1].
[[nodiscard]] BoneTransform Interpolate(const BoneTransform& a, const BoneTransform& b, float t);

// translate(Position) * rotate(Rotation).
[[nodiscard]] glm::mat4 LocalMatrix(const BoneTransform& bone);

// The bones (at most 65535) in an order where every parent comes before its children. Bones whose
// parent chain does not end at a root (a cycle, or a parent out of range) are left out.
[[nodiscard]] std::vector<std::uint16_t> ParentFirstOrder(const std::vector<SkeletonBone>& bones);

// Bones, their frames and the reference pose they were modelled in. Frame 0 is the reference; the
// mesh's vertices are given in that pose.
class Skeleton {
public:
    Skeleton() = default;
    // `frames` holds frameCount * bones.size() transforms, frame after frame, bone order within a
    // frame. The parents must form a tree (no cycles, indices in range) and there must be a frame;
    // otherwise std::invalid_argument (readers check their files before they get here).
    Skeleton(std::vector<SkeletonBone> bones, std::vector<BoneTransform> frames);

    [[nodiscard]] const std::vector<SkeletonBone>& Bones() const { return bones_; }
    [[nodiscard]] std::size_t BoneCount() const { return bones_.size(); }
    [[nodiscard]] std::size_t FrameCount() const { return bones_.empty() ? 0 : frames_.size() / bones_.size(); }
    [[nodiscard]] std::span<const BoneTransform> Frame(std::size_t frame) const;
    [[nodiscard]] const std::vector<std::uint16_t>& Order() const { return order_; }
    // Model space to bone space in the reference pose, one per bone.
    [[nodiscard]] const std::vector<glm::mat4>& InverseReference() const { return inverseReference_; }

    // Appends frames of the same bone layout (a multiple of BoneCount() transforms, else
    // std::invalid_argument).
    void AppendFrames(std::span<const BoneTransform> frames);

private:
    std::vector<SkeletonBone> bones_;
    std::vector<std::uint16_t> order_;
    std::vector<BoneTransform> frames_;
    std::vector<glm::mat4> inverseReference_;
};

// Where between two frames a pose is taken: Frame blended towards Next by Blend in [0, 1].
struct FrameSample {
    std::size_t Frame = 0;
    std::size_t Next = 0;
    float Blend = 0.0f;
};

// Model-space pose of every bone at `at` (frame indices must be below FrameCount()); out.size()
// must equal BoneCount(). Allocates nothing.
void SampleModelPose(const Skeleton& skeleton, const FrameSample& at, std::span<glm::mat4> out);

// Skinning matrices: model-space pose at `at` times the inverse reference pose, so that a
// reference-space vertex v moves to sum(weight * out[bone] * v). Allocates nothing.
void SampleSkinning(const Skeleton& skeleton, const FrameSample& at, std::span<glm::mat4> out);

// The same for a pose on its way from `from` to `to`: each bone's own transform blended by weight
// (0 = from, 1 = to), so one clip runs into another without a jump. Allocates nothing.
void SampleSkinning(const Skeleton& skeleton, const FrameSample& from, const FrameSample& to, float weight,
                    std::span<glm::mat4> out);

}  // namespace scene
