// Reading Half-Life SMD text files (version 1): bones, skeleton frames and skinned triangles.
#pragma once

#include "platform/scene/Skeleton.h"
#include "platform/scene/SkinnedMesh.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// Limits that keep a wrong or hostile file from eating the memory.
inline constexpr std::size_t kMaxSmdFileBytes = 64u << 20;
inline constexpr std::size_t kMaxSmdBones = 256;
inline constexpr std::size_t kMaxSmdVertices = 1u << 20;
inline constexpr std::size_t kMaxSmdBoneFrames = 1u << 21;  // frames * bones of one file

// What of the file is kept: an animation file's triangles are checked but dropped.
enum class SmdContent { MeshAndSkeleton, SkeletonOnly };

struct SmdFile {
    std::vector<SkeletonBone> Bones;       // in the order of the nodes block
    std::vector<std::size_t> BoneLines;    // the line of each bone's node, for later errors
    std::vector<BoneTransform> Frames;     // FrameCount() * Bones.size(), frame after frame
    SkinnedMesh Mesh;                      // empty for SmdContent::SkeletonOnly

    [[nodiscard]] std::size_t FrameCount() const { return Bones.empty() ? 0 : Frames.size() / Bones.size(); }
};

// Reads `fileName` (any name; the caller checks the ending). Throws LoadError naming the file, and
// for a fault in the text the line, as "line 17: what is wrong".
[[nodiscard]] SmdFile ReadSmdFile(const std::string& fileName, SmdContent content);

// The same from the file's text; `fileName` only names the file in errors.
[[nodiscard]] SmdFile ReadSmd(std::string_view text, const std::string& fileName, SmdContent content);

}  // namespace scene
