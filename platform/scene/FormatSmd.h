// The Half-Life SMD text format's keywords, shared by the reader and the data generator. A file
// is "version 1", then blocks "nodes", "skeleton" (with "time N" frames) and "triangles", each
// closed by "end".
#pragma once

namespace scene::formatsmd {

inline constexpr const char* kVersion = "version";
inline constexpr int kVersionNumber = 1;
inline constexpr const char* kNodes = "nodes";
inline constexpr const char* kSkeleton = "skeleton";
inline constexpr const char* kTime = "time";
inline constexpr const char* kTriangles = "triangles";
inline constexpr const char* kEnd = "end";
// A triangle naming this material is drawn untextured.
inline constexpr const char* kNoTexture = "null.bmp";

}  // namespace scene::formatsmd
