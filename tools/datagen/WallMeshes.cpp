// The two wall tiles. Each fills the whole footprint and stands far above the eye; one side of each
// carries moss and the sides' courses are shifted, so a wall's roll angle shows.
#include "tools/datagen/TileMeshes.h"

#include "tools/datagen/ModelMaterials.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/TileSides.h"

#include <array>
#include <cmath>

namespace datagen {

namespace {

// Side textures repeat every 50 units up (200 in the world), one repeat across a side.
constexpr float kSideRepeat = 50.0f;

// --- Dressed stone ---

constexpr float kCourseTop = 46.0f;   // the top of the body's courses, under the groove
constexpr float kGrooveHalf = 49.0f;  // the groove under the coping is set back by one unit
constexpr float kCopingBottom = 48.0f;
constexpr float kCopingShoulder = 53.0f;
constexpr float kCopingTopHalf = 47.0f;  // the coping's top is chamfered in by three units
constexpr int kStoneColumns = 4;
constexpr int kMossyStoneSide = 1;
// Where each side starts in the block pattern; the mossy side starts at 0 so that its moss sits
// in the middle of the side.
constexpr std::array<float, 4> kStoneShift{0.31f, 0.0f, 0.62f, 0.47f};

}  // namespace

Scene3ds BuildStoneWallTile() {
    MeshBuilder mesh("StoneWall");
    for (int k = 0; k < 4; ++k) {
        const TileSide& side = kTileSides[k];
        const std::string& material = k == kMossyStoneSide ? materials::kMossyStone : materials::kStone;
        const float shift = kStoneShift[k];
        const auto courses = [shift](float s, const ProfilePoint& p) {
            return glm::vec2(shift + s, 1.0f + (p.Z - kCourseTop) / kSideRepeat);
        };
        std::vector<ProfilePoint> body;
        for (const float z : {kSkirtBottom, -60.0f, -30.0f, -16.0f, -6.0f, 4.0f, 14.0f, 24.0f, 34.0f, kCourseTop})
            body.push_back({kTileHalf, z});
        AddBand(mesh, material, SideSmoothing(k), side, kStoneColumns, body, courses);
        // Ledge, groove and the coping's underside.
        AddBand(mesh, material, kUpSmoothing, side, kStoneColumns, {{kTileHalf, kCourseTop}, {kGrooveHalf, kCourseTop}},
                courses);
        AddBand(mesh, material, SideSmoothing(k), side, kStoneColumns,
                {{kGrooveHalf, kCourseTop}, {kGrooveHalf, kCopingBottom}}, courses);
        AddBand(mesh, material, kDownSmoothing, side, kStoneColumns,
                {{kGrooveHalf, kCopingBottom}, {kTileHalf, kCopingBottom}}, courses);
        // The coping shows the top course of the pattern once, squeezed into its height.
        const auto coping = [shift](float s, const ProfilePoint& p) {
            const float v =
                p.Z >= kStoneWallTop ? 1.0f : 0.8f + 0.185f * (p.Z - kCopingBottom) / (kCopingShoulder - kCopingBottom);
            return glm::vec2(shift + s, v);
        };
        AddBand(mesh, material, SideSmoothing(k), side, kStoneColumns,
                {{kTileHalf, kCopingBottom}, {kTileHalf, kCopingShoulder}}, coping);
        AddBand(mesh, material, SlopeSmoothing(k), side, kStoneColumns,
                {{kTileHalf, kCopingShoulder}, {kCopingTopHalf, kStoneWallTop}}, coping);
    }
    // As many cells as the coping has columns, so that the top's edge vertices are the coping's.
    AddTop(mesh, materials::kStone, kUpSmoothing, kCopingTopHalf, kStoneWallTop, kStoneColumns);
    return SceneOf(mesh.Take());
}

namespace {

// --- Rough rock ---

constexpr int kRockColumns = 12;  // the top's grid matches, so the crest has no cracks
constexpr float kRockBevel = 5.0f;
constexpr int kMossyRockSide = 2;
constexpr std::array<float, 4> kRockShift{0.5f, 0.23f, 0.0f, 0.71f};
// Rows of the body below the shoulder, closer together where the face is seen.
constexpr std::array<float, 11> kRockBodyZ{kSkirtBottom, -60.0f, -32.0f, -18.0f, -8.0f, 2.0f, 11.0f, 19.0f, 27.0f, 34.0f, 40.0f};
constexpr int kShoulderRow = static_cast<int>(kRockBodyZ.size());
constexpr int kBevelRows = 3;
constexpr int kCrestRow = kShoulderRow + kBevelRows;

// Heights from one function of the footprint position, so neighbouring sides agree at corners.
float Shoulder(glm::vec3 p) { return 45.0f + 2.5f * noise::Fbm(glm::vec2(p.x, p.y) / 30.0f + 20.0f, {64, 64}, 3, 201); }
float Crest(glm::vec3 p) { return 54.0f + 4.0f * noise::Fbm(glm::vec2(p.x, p.y) / 28.0f + 20.0f, {64, 64}, 4, 202); }

// How far the face is pushed in at s along side k at height z: bulges and strata ledges, nothing
// at the corners, so that walls in a row close up there.
float Recess(int k, float s, float z) {
    const glm::vec2 q(s * 2.0f * kTileHalf / 22.0f, z / 14.0f);
    const float bulge = 0.5f + 0.5f * noise::Fbm(q + 10.0f, {64, 64}, 4, 210 + static_cast<std::uint32_t>(k));
    const float layer = z / 9.0f + 0.6f * noise::Fbm(q * 0.5f + 3.0f, {64, 64}, 2, 220 + static_cast<std::uint32_t>(k));
    const float ledge = layer - std::floor(layer);
    const float corners = glm::smoothstep(0.0f, 0.14f, s) * glm::smoothstep(1.0f, 0.86f, s);
    return corners * (0.8f + 3.4f * bulge + 1.2f * ledge);
}

// A point of side k's face: the body's rows climb to the shoulder, then the bevel rolls in and up
// to the crest row, where it meets the top.
glm::vec3 RockSidePoint(int k, float s, int row) {
    const TileSide& side = kTileSides[k];
    const glm::vec3 outer = SidePoint(side, s, kTileHalf, 0.0f);
    const float shoulder = Shoulder(outer);
    if (row <= kShoulderRow) {
        const float z = row == kShoulderRow ? shoulder : kRockBodyZ[static_cast<std::size_t>(row)];
        return outer - side.Out * Recess(k, s, z) + glm::vec3(0.0f, 0.0f, z);
    }
    if (row == kCrestRow) {
        const glm::vec3 edge = SidePoint(side, s, kTileHalf - kRockBevel, 0.0f);
        return edge + glm::vec3(0.0f, 0.0f, Crest(edge));
    }
    const float angle = 1.5707963f * static_cast<float>(row - kShoulderRow) / kBevelRows;
    const glm::vec3 inner = SidePoint(side, s, kTileHalf - kRockBevel * (1.0f - std::cos(angle)), 0.0f);
    const float crest = Crest(SidePoint(side, s, kTileHalf - kRockBevel, 0.0f));
    return inner - side.Out * (Recess(k, s, shoulder) * std::cos(angle)) +
           glm::vec3(0.0f, 0.0f, shoulder + (crest - shoulder) * std::sin(angle));
}

// A point of the top's grid, cell (i, j) of kRockColumns each way; its edge takes the sides' crest
// points themselves, so that top and sides share their vertices exactly.
glm::vec3 RockTopPoint(int i, int j) {
    constexpr int n = kRockColumns;
    const auto at = [](int k) { return static_cast<float>(k) / static_cast<float>(n); };  // as Steps gives
    if (i == n) return RockSidePoint(0, at(j), kCrestRow);
    if (j == n) return RockSidePoint(1, at(n - i), kCrestRow);
    if (i == 0) return RockSidePoint(2, at(n - j), kCrestRow);
    if (j == 0) return RockSidePoint(3, at(i), kCrestRow);
    const float half = kTileHalf - kRockBevel;
    glm::vec3 p(-half + 2.0f * half * at(i), -half + 2.0f * half * at(j), 0.0f);
    p.z = Crest(p);
    return p;
}

}  // namespace

Scene3ds BuildRockWallTile() {
    MeshBuilder mesh("RockWall");
    // One smoothing group: the rock is rounded everywhere.
    constexpr std::uint32_t kRockSmoothing = 1u;
    std::vector<float> rows;
    for (int r = 0; r <= kCrestRow; ++r) rows.push_back(static_cast<float>(r));
    for (int k = 0; k < 4; ++k) {
        const float shift = kRockShift[k];
        mesh.AddGrid(k == kMossyRockSide ? materials::kMossyRock : materials::kRock, kRockSmoothing,
                     Steps(kRockColumns), rows, [k, shift](float s, float t) {
                         const glm::vec3 p = RockSidePoint(k, s, static_cast<int>(t));
                         return SurfacePoint{p, glm::vec2(shift + s, p.z / kSideRepeat)};
                     });
    }
    mesh.AddGrid(materials::kRockTop, kRockSmoothing, kRockColumns, kRockColumns, [](float s, float t) {
        const glm::vec3 p = RockTopPoint(static_cast<int>(std::lround(s * kRockColumns)),
                                         static_cast<int>(std::lround(t * kRockColumns)));
        return SurfacePoint{p, TopTexCoord(p)};
    });
    return SceneOf(mesh.Take());
}

}  // namespace datagen
