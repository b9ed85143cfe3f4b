/*
 * Builds an actor from parsed SMD data, keeps a playback position over its frames and turns that
 * position into skinning matrices. Loading gathers everything that can be refused first and
 * changes the actor last. Frames of all clips sit in one skeleton, and an animation is just a
 * range of them, so the switch, progress and sampling methods share the playback state. A load
 * must come before frames are added; after that, progress moves the position and the matrix
 * methods read it without changing it.
 */
#include "platform/scene/Actor.h"

#include "platform/scene/FindFileIgnoringCase.h"
#include "platform/scene/FormatSmd.h"
#include "platform/scene/ImageFile.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/MaterialLibrary.h"
#include "platform/scene/ReaderFiles.h"
#include "platform/scene/SmdReader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>

namespace scene {

namespace {

void CheckMeshFormat(const std::string& fileName) {
    if (!EndsWithNoCase(fileName, ".smd")) throw LoadError(fileName, "unknown actor format (only .smd files are read)");
}

// "Data/dino/d_body.smd" -> "d_body": the file's own name up to its first dot.
std::string AnimationName(const std::string& fileName) {
    // Folders are dropped first, so a dot in a folder name cannot cut the result. A name without a
    // dot is kept whole, because substr accepts npos as a length.
    const std::string name = std::filesystem::path(fileName).filename().string();
    return name.substr(0, name.find('.'));
}

struct NewMaterial {
    std::string Name;
    std::shared_ptr<const Image> Picture;  // null for "null.bmp"
};

// The materials of `mesh` that `library` lacks, each with its image already read, so that a
// missing image fails before anything is added.
std::vector<NewMaterial> ReadNewMaterials(const MaterialLibrary& library, const SkinnedMesh& mesh,
                                          const std::string& meshFile) {
    std::vector<NewMaterial> added;
    // Shrinks with each picture read below, so the new textures are measured against the budget
    // together and not one by one.
    ImageRoom room = library.TextureRoom();
    for (const FaceGroup& group : mesh.FaceGroups) {
        const std::string& name = group.MaterialName;
        if (library.Find(name) != nullptr) continue;  // face groups are unique by name already
        if (SameNameNoCase(name, formatsmd::kNoTexture)) {
            added.push_back({name, nullptr});
            continue;
        }
        try {
            added.push_back({name, std::make_shared<const Image>(LoadImageFile(FindFileBeside(meshFile, name), room))});
            room.Take(*added.back().Picture);
        } catch (const LoadError& e) {
            throw LoadError(e.File(), e.Reason() + " (texture of material \"" + name + "\" in " + meshFile + ")");
        }
    }
    return added;
}

// For each bone of the animation file, the loaded bone it drives.
std::vector<std::size_t> MatchBones(const scene::Skeleton& loaded, const SmdFile& file, const std::string& fileName) {
    const std::vector<SkeletonBone>& bones = loaded.Bones();
    // Equal counts, together with the taken check below, make the result a permutation: every
    // loaded bone is driven by exactly one file bone.
    if (file.Bones.size() != bones.size()) {
        throw LoadError(fileName, "the file has " + std::to_string(file.Bones.size()) + " bones, but the loaded skeleton has " +
                                      std::to_string(bones.size()));
    }
    std::vector<std::size_t> target(bones.size());
    std::vector<bool> taken(bones.size(), false);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string& name = file.Bones[i].Name;
        const std::string where = "line " + std::to_string(file.BoneLines[i]) + ": bone \"" + name + "\"";
        std::size_t j = i;
        // The bone at the same index is tried before the search, so files in the same order match
        // directly. With loaded bones hip, leg and file bones leg, hip the result is 1, 0.
        if (!name.empty() && !SameNameNoCase(bones[i].Name, name)) {
            const auto found = std::find_if(bones.begin(), bones.end(), [&](const auto& b) { return SameNameNoCase(b.Name, name); });
            if (found == bones.end()) throw LoadError(fileName, where + " is not a bone of the loaded skeleton");
            j = static_cast<std::size_t>(found - bones.begin());
        }
        if (taken[j]) throw LoadError(fileName, where + " drives loaded bone " + std::to_string(j) + ", which another bone drives already");
        taken[j] = true;
        target[i] = j;
    }
    return target;
}

}  // namespace

void Actor::LoadFromFile(const std::string& fileName) {
    CheckMeshFormat(fileName);
    LoadFrom(ReadSmdFile(fileName, SmdContent::MeshAndSkeleton), fileName);
}

void Actor::LoadFrom(SmdFile file, const std::string& fileName) {
    // Reading the pictures comes first because it can throw while neither the library nor the
    // actor has been touched.
    const std::vector<NewMaterial> materials =
        MaterialLibrary != nullptr ? ReadNewMaterials(*MaterialLibrary, file.Mesh, fileName) : std::vector<NewMaterial>{};
    // Taken before the next line moves the frames out of the file.
    const int frames = static_cast<int>(file.FrameCount());
    scene::Skeleton skeleton(std::move(file.Bones), std::move(file.Frames));
    ActorAnimation whole{AnimationName(fileName), 0, frames - 1, AnimationReference::aarSkeleton};

    for (const NewMaterial& m : materials) {
        if (m.Picture != nullptr) {
            MaterialLibrary->SetTextureMaterial(m.Name, m.Picture, m.Name);
        } else {
            MaterialLibrary->Add(m.Name);
        }
    }
    skeleton_ = std::move(skeleton);
    mesh_ = std::move(file.Mesh);
    Animations.Clear();
    // With BlendSeconds above 0 this call also starts a blend, whose source position belongs to
    // the replaced skeleton; the next line cancels it.
    SwitchToAnimation(&Animations.Add(std::move(whole)));
    blendLeft_ = 0;  // a new body starts in its own pose
}

void Actor::AddDataFromFile(const std::string& fileName) {
    CheckMeshFormat(fileName);
    // Tested here as well as in AddData, so that an actor without a skeleton is refused before the
    // file is read.
    if (skeleton_.BoneCount() == 0) throw LoadError(fileName, "no mesh is loaded to add animation frames to");
    AddData(ReadSmdFile(fileName, SmdContent::SkeletonOnly), fileName);
}

void Actor::AddData(const SmdFile& file, const std::string& fileName) {
    if (skeleton_.BoneCount() == 0) throw LoadError(fileName, "no mesh is loaded to add animation frames to");
    const std::vector<std::size_t> target = MatchBones(skeleton_, file, fileName);
    const std::size_t start = skeleton_.FrameCount();
    const std::size_t count = file.FrameCount();
    // Animations store their frame numbers as int, so the total has to fit before the casts below.
    if (start + count > static_cast<std::size_t>(INT_MAX)) throw LoadError(fileName, "too many frames for one actor");

    const std::size_t bones = target.size();
    std::vector<BoneTransform> frames(file.Frames.size());
    for (std::size_t f = 0; f < count; ++f) {
        // Frames lie one after another, each with one transform per bone. With 2 bones and target
        // 1, 0, entry 6 of the file (frame 3, bone 0) goes to entry 7.
        for (std::size_t i = 0; i < bones; ++i) frames[f * bones + target[i]] = file.Frames[f * bones + i];
    }
    // New frames follow those already there: 20 frames added to 30 get the range 30 to 49.
    ActorAnimation added{AnimationName(fileName), static_cast<int>(start), static_cast<int>(start + count - 1),
                         AnimationReference::aarSkeleton};
    skeleton_.AppendFrames(frames);
    Animations.Add(std::move(added));
}

void Actor::SwitchToAnimation(const ActorAnimation* anim) {
    if (anim == nullptr) return;
    if (BlendSeconds > 0 && skeleton_.FrameCount() > 0 && playback_.Reference != AnimationReference::aarNone) {
        // A switch during a blend starts from the clip it was leaving for; close enough for 0.15 s.
        leaving_ = playback_;
        blendLeft_ = BlendSeconds;
    }
    // The values are copied, so playback does not depend on the animation staying alive.
    playback_ = AnimationPlayback{anim->StartFrame, anim->EndFrame, anim->Reference, static_cast<double>(anim->StartFrame)};
}

int Actor::CurrentFrame() const {
    // Floor rounds down below zero too, so -0.5 is frame -1. The clamp keeps the cast within int,
    // where it is defined; an infinite or NaN position gives StartFrame.
    const double frame = std::floor(playback_.Position);
    return std::isfinite(frame) ? static_cast<int>(std::clamp(frame, double(INT_MIN), double(INT_MAX))) : playback_.StartFrame;
}

void Actor::DoProgress(double deltaSeconds) {
    // Runs before the Interval test, so a blend finishes even while the animation is stopped.
    blendLeft_ = std::max(0.0, blendLeft_ - deltaSeconds);
    if (Interval <= 0) return;
    // At Interval 100, 0.05 seconds are half a frame. AnimationMode is passed by reference because
    // a bounce flips it.
    Advance(playback_, AnimationMode, deltaSeconds * 1000.0 / Interval);
}

void Actor::KeepFrame() {
    Node::KeepFrame();
    keptPose_ = KeptPose{playback_.StartFrame, playback_.Position};
}

double Actor::FramePositionBetween(double t) const {
    const double to = playback_.Position;
    // A position below the kept one, as when a loop goes from 9.5 to 0.5, is not interpolated,
    // since that would sweep back through the clip. From 4 to 5 with t 0.25 the result is 4.25.
    if (!keptPose_ || t >= 1.0 || keptPose_->StartFrame != playback_.StartFrame || to < keptPose_->Position) return to;
    return keptPose_->Position + (to - keptPose_->Position) * t;
}

void Actor::ComputeBoneMatrices(std::vector<glm::mat4>& out) const { ComputeBoneMatrices(out, playback_.Position); }

void Actor::ComputeBoneMatrices(std::vector<glm::mat4>& out, double framePosition) const {
    out.resize(skeleton_.BoneCount());
    if (out.empty()) return;
    if (playback_.Reference == AnimationReference::aarNone) {
        // The fill is needed because resize leaves matrices from an earlier call in place.
        std::fill(out.begin(), out.end(), glm::mat4(1.0f));
        return;
    }
    // Works on a copy, so drawing at another position leaves the playback as it is.
    AnimationPlayback at = playback_;
    at.Position = framePosition;
    const FrameSample now = SampleAt(at, AnimationMode, skeleton_.FrameCount());
    if (blendLeft_ > 0 && BlendSeconds > 0) {
        // Grows from 0 at the switch to 1 at the end: with BlendSeconds 0.2 and 0.15 left it is
        // 0.25.
        const auto weight = static_cast<float>(1.0 - blendLeft_ / BlendSeconds);
        SampleSkinning(skeleton_, SampleAt(leaving_, AnimationMode, skeleton_.FrameCount()), now, weight, out);
        return;
    }
    SampleSkinning(skeleton_, now, out);
}

}  // namespace scene
