/*
 * Places the points of the tiles' sides and tops and hands them to MeshBuilder as grids. AddBand
 * sweeps a profile along one side through SidePoint, and AddTop lays a flat square textured by
 * TopTexCoord.
 */
#include "tools/datagen/TileSides.h"

#include "tools/datagen/TileMeshes.h"

namespace datagen {

glm::vec3 SidePoint(const TileSide& side, float s, float half, float z) {
    // For side +x and half 50 the corners are (50, -50) and (50, 50). One side's right corner is
    // the next side's left, so bands of equal half-width meet without a gap.
    const glm::vec3 left = half * (side.Out - side.Across);
    const glm::vec3 right = half * (side.Out + side.Across);
    return left * (1.0f - s) + right * s + glm::vec3(0.0f, 0.0f, z);
}

void AddBand(MeshBuilder& mesh, const std::string& material, std::uint32_t smoothGroup, const TileSide& side,
             int columns, const std::vector<ProfilePoint>& profile, const BandUvFn& uv) {
    // t walks the profile's points by index, so every row lands exactly on one.
    std::vector<float> rows;
    for (std::size_t i = 0; i < profile.size(); ++i) rows.push_back(static_cast<float>(i));
    mesh.AddGrid(material, smoothGroup, Steps(columns), rows, [&](float s, float t) {
        const ProfilePoint& p = profile[static_cast<std::size_t>(t)];
        return SurfacePoint{SidePoint(side, s, p.Half, p.Z), uv(s, p)};
    });
}

glm::vec2 TopTexCoord(const glm::vec3& p) {
    // Height is ignored. A top of half-width 47 spans 0.03 to 0.97, keeping the texture's scale.
    return glm::vec2((p.x + kTileHalf) / (2.0f * kTileHalf), (p.y + kTileHalf) / (2.0f * kTileHalf));
}

void AddTop(MeshBuilder& mesh, const std::string& material, std::uint32_t smoothGroup, float half, float z, int cells) {
    mesh.AddGrid(material, smoothGroup, cells, cells, [&](float s, float t) {
        const glm::vec3 p(-half + 2.0f * half * s, -half + 2.0f * half * t, z);
        return SurfacePoint{p, TopTexCoord(p)};
    });
}

}  // namespace datagen
