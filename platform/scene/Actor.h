// An animated, skinned mesh node loaded from SMD files: a skeleton with its frames, named frame
// ranges, and the playback of one of them.
#pragma once

#include "platform/scene/ActorAnimation.h"
#include "platform/scene/AnimationPlayback.h"
#include "platform/scene/Node.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/SkinnedMesh.h"
#include "platform/scene/SmdReader.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace scene {

class MaterialLibrary;

class Actor : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::Actor; }

    scene::MaterialLibrary* MaterialLibrary = nullptr;  // observed; where a loaded mesh's materials go
    scene::AnimationMode AnimationMode = scene::AnimationMode::aamNone;
    int Interval = 100;  // milliseconds per animation frame; 0 or less stops the animation
    // Above 0, a switch of animation runs from the pose it left into the new one over this time
    // instead of jumping.
    double BlendSeconds = 0;
    ActorAnimations Animations;

    // Replaces mesh, skeleton, frames and animations with the file's (only ".smd", any letter case):
    // the file's frames become frames 0.. and one animation named after the file up to its first dot
    // covers them, and playback starts on it at frame 0. With MaterialLibrary set, each material
    // name of the triangles that the library lacks is added as a texture material whose image is
    // the file of that very name in the model file's folder, or of that name in another letter
    // case when none has it (FindFileBeside); "null.bmp" gives a material with no image. Names the
    // library holds are reused as they are. Throws LoadError naming the file (or the
    // image); then the actor and the library are left as they were. Pointers to the old animations
    // die with them.
    void LoadFromFile(const std::string& fileName);
    // The same from a file read before (ReadSmdFile of fileName, SmdContent::MeshAndSkeleton), so
    // that a model built again reads nothing; fileName names the animation, textures and errors.
    void LoadFrom(SmdFile file, const std::string& fileName);

    // Appends the skeleton frames of an animation file (its triangles are ignored) and registers an
    // animation named after the file up to its first dot over the appended frames. Its bones must be
    // the loaded skeleton's: as many, and matched by name, letter case ignored (a bone with an empty
    // name takes the loaded bone of the same index). Playback is not changed. Throws LoadError
    // naming the file; then nothing is appended.
    void AddDataFromFile(const std::string& fileName);
    // The same from a file read before (SmdContent::SkeletonOnly).
    void AddData(const SmdFile& file, const std::string& fileName);

    // Takes anim's range and reference and restarts at its StartFrame, blended from the pose it
    // leaves when BlendSeconds says so. The animation may be another actor's. Null changes nothing.
    void SwitchToAnimation(const ActorAnimation* anim);

    [[nodiscard]] int StartFrame() const { return playback_.StartFrame; }
    [[nodiscard]] int EndFrame() const { return playback_.EndFrame; }
    [[nodiscard]] int CurrentFrame() const;
    // Jumps to `frame` (for aamExternal); the range is not changed.
    void SetCurrentFrame(int frame) { playback_.Position = frame; }
    // Frame position with its fraction.
    [[nodiscard]] double FramePosition() const { return playback_.Position; }
    void SetFramePosition(double position) { playback_.Position = position; }

    // Keeps the pose's frame position with the node's frame.
    void KeepFrame() override;
    // The frame position t of the way from the kept one to the present one within one pass of one
    // animation; across a switch or a loop's wrap (or without a kept pose, or at t >= 1) the
    // present position, so no frame in between shows a pose of neither.
    [[nodiscard]] double FramePositionBetween(double t) const;
    [[nodiscard]] std::size_t FrameCount() const { return skeleton_.FrameCount(); }
    // Whether the pose is still running from the last animation into the present one.
    [[nodiscard]] bool Blending() const { return blendLeft_ > 0 && BlendSeconds > 0; }

    // Moves the frame position on by deltaSeconds * 1000 / Interval frames as AnimationMode says,
    // and a blend from the last animation on by deltaSeconds.
    void DoProgress(double deltaSeconds);

    // One skinning matrix per bone for the current position (frames blended linearly, rotations by
    // slerp) times the inverse reference pose: a vertex moves to sum(weight * out[bone] * Position).
    // With aarNone, or nothing loaded, every matrix is the identity (or `out` is empty). Reuses
    // out's storage: once it has held as many bones, a call allocates nothing.
    void ComputeBoneMatrices(std::vector<glm::mat4>& out) const;
    // The same at another frame position of the present animation (for drawing between updates).
    void ComputeBoneMatrices(std::vector<glm::mat4>& out, double framePosition) const;

    [[nodiscard]] const SkinnedMesh& Mesh() const { return mesh_; }
    [[nodiscard]] const scene::Skeleton& Skeleton() const { return skeleton_; }

private:
    scene::Skeleton skeleton_;  // clip data: only loading changes it
    SkinnedMesh mesh_;
    AnimationPlayback playback_;
    AnimationPlayback leaving_;  // the pose a blend comes from, held where it was left
    double blendLeft_ = 0;       // seconds of the blend still to run
    struct KeptPose {
        int StartFrame = 0;  // which animation the position belongs to
        double Position = 0;
    };
    std::optional<KeptPose> keptPose_;
};

}  // namespace scene
