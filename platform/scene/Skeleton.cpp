/*
 * Turns per-bone transforms, each relative to its parent, into model-space and skinning matrices.
 * Construction sorts the bones parents first, checks the frames and inverts the pose of frame 0.
 * Sampling then picks or blends each bone's own transform, multiplies it down the hierarchy in
 * that order, and for skinning applies the stored inverse. The samplers write into the caller's
 * span and leave the skeleton unchanged.
 */
#include "platform/scene/Skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cassert>
#include <stdexcept>

namespace scene {

BoneTransform BoneFromEuler(const glm::vec3& position, const glm::vec3& radians) {
    const glm::quat x = glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat y = glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat z = glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first; normalising removes the rounding of the two products.
    return {position, glm::normalize(z * y * x)};
}

BoneTransform Interpolate(const BoneTransform& a, const BoneTransform& b, float t) {
    // glm's slerp takes the shorter arc and falls back to a plain mix for nearly equal rotations.
    return {glm::mix(a.Position, b.Position, t), glm::normalize(glm::slerp(a.Rotation, b.Rotation, t))};
}

glm::mat4 LocalMatrix(const BoneTransform& bone) {
    glm::mat4 m = glm::mat4_cast(bone.Rotation);
    // The rotation matrix has no translation, so its last column can be replaced outright.
    m[3] = glm::vec4(bone.Position, 1.0f);
    return m;
}

// For parents {1, -1} the first sweep skips bone 0 and places bone 1, the second places bone 0,
// giving {1, 0}.
std::vector<std::uint16_t> ParentFirstOrder(const std::vector<SkeletonBone>& bones) {
    const std::size_t n = bones.size();
    std::vector<std::uint16_t> order;
    order.reserve(n);
    std::vector<bool> placed(n, false);
    // Each sweep places the bones whose parent is placed; n sweeps are enough for any tree.
    for (std::size_t sweep = 0; sweep < n && order.size() < n; ++sweep) {
        const std::size_t before = order.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (placed[i]) continue;
            const int p = bones[i].Parent;
            const bool root = p == -1;
            const bool parentPlaced = p >= 0 && static_cast<std::size_t>(p) < n && placed[static_cast<std::size_t>(p)];
            if (root || parentPlaced) {
                placed[i] = true;
                order.push_back(static_cast<std::uint16_t>(i));
            }
        }
        // A sweep that places nothing means the remaining bones never reach a root; the result
        // stays shorter than the input, which the constructor uses as its test.
        if (order.size() == before) break;
    }
    return order;
}

// order_ is computed from bones_, so bones_ must stay declared before it in the class.
Skeleton::Skeleton(std::vector<SkeletonBone> bones, std::vector<BoneTransform> frames)
    : bones_(std::move(bones)), order_(ParentFirstOrder(bones_)), frames_(std::move(frames)) {
    // The size limit keeps each index within the 16 bits that order_ stores.
    if (bones_.empty() || order_.size() != bones_.size() || bones_.size() > 0xFFFF) {
        throw std::invalid_argument("a skeleton needs bones whose parents form a tree");
    }
    // With 3 bones, 6 transforms are two frames, while 7 are refused.
    if (frames_.empty() || frames_.size() % bones_.size() != 0) {
        throw std::invalid_argument("a skeleton needs whole frames, at least one");
    }
    std::vector<glm::mat4> reference(bones_.size());
    // Sampling here needs the bones, order and frames already in place, but not the inverses. A
    // default FrameSample is frame 0 unblended.
    SampleModelPose(*this, FrameSample{}, reference);
    inverseReference_.reserve(bones_.size());
    // Inverted in double, so that the reference pose gives back the file's vertices to the last digit.
    for (const glm::mat4& m : reference) inverseReference_.push_back(glm::mat4(glm::inverse(glm::dmat4(m))));
}

// With 3 bones, frame 2 covers transforms 6 to 8. The index is not checked, so it must be below
// FrameCount().
std::span<const BoneTransform> Skeleton::Frame(std::size_t frame) const {
    return std::span<const BoneTransform>(frames_).subspan(frame * bones_.size(), bones_.size());
}

// An empty span passes and adds nothing. Growth may move the storage, so spans obtained earlier
// from Frame() must not be used afterwards. The reference inverses stay as they are, because frame
// 0 does not change.
void Skeleton::AppendFrames(std::span<const BoneTransform> frames) {
    if (bones_.empty() || frames.size() % bones_.size() != 0) {
        throw std::invalid_argument("appended frames must be whole frames of the skeleton's bones");
    }
    frames_.insert(frames_.end(), frames.begin(), frames.end());
}

namespace {

// A bone's own transform at a sample.
BoneTransform LocalAt(const Skeleton& skeleton, const FrameSample& at, std::uint16_t bone) {
    const BoneTransform& a = skeleton.Frame(at.Frame)[bone];
    // Returns the stored transform unaltered; with a Blend of 0, Next is not even looked up.
    if (at.Blend == 0.0f || at.Frame == at.Next) return a;
    return Interpolate(a, skeleton.Frame(at.Next)[bone], at.Blend);
}

// Model space from each bone's own transform, parents first.
template <class Local>
void ComposePose(const Skeleton& skeleton, std::span<glm::mat4> out, Local local) {
    assert(out.size() == skeleton.BoneCount());
    for (const std::uint16_t i : skeleton.Order()) {
        const glm::mat4 m = LocalMatrix(local(i));
        const int parent = skeleton.Bones()[i].Parent;
        // The parent's entry is already in model space, thanks to the order; iterating by plain
        // index could read one not yet written.
        out[i] = parent < 0 ? m : out[static_cast<std::size_t>(parent)] * m;
    }
}

void ToSkinning(const Skeleton& skeleton, std::span<glm::mat4> out) {
    const std::vector<glm::mat4>& inverse = skeleton.InverseReference();
    // The inverse stands on the right, so a vertex goes into bone space first and then out through
    // the sampled pose.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = out[i] * inverse[i];
}

}  // namespace

void SampleModelPose(const Skeleton& skeleton, const FrameSample& at, std::span<glm::mat4> out) {
    ComposePose(skeleton, out, [&](std::uint16_t i) { return LocalAt(skeleton, at, i); });
}

void SampleSkinning(const Skeleton& skeleton, const FrameSample& at, std::span<glm::mat4> out) {
    SampleModelPose(skeleton, at, out);
    ToSkinning(skeleton, out);
}

void SampleSkinning(const Skeleton& skeleton, const FrameSample& from, const FrameSample& to, float weight,
                    std::span<glm::mat4> out) {
    // Both samples are blended within their own clips first, then with each other, before
    // composing. Mixing finished matrices instead could shear or shrink the bones, as a mix of
    // rotation matrices is generally not a rotation.
    ComposePose(skeleton, out, [&](std::uint16_t i) {
        return Interpolate(LocalAt(skeleton, from, i), LocalAt(skeleton, to, i), weight);
    });
    ToSkinning(skeleton, out);
}

}  // namespace scene
