// Skinned surfaces for the SMD meshes: grids of rings lofted along a part, and small pointed
// solids (teeth, claws), each point bound to one bone.
#pragma once

#include "tools/datagen/SmdWriter.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace datagen::loft {

// Rings of equal point counts, one after another along a part. The outside is the side from which
// growing column index runs to the right when growing row index runs up, i.e. the face normal is
// d/dcolumn x d/drow. A ring whose points all coincide closes the part there.
class Grid {
public:
    // `closed`: the last column joins the first (a tube); otherwise the grid is an open sheet.
    Grid(int columns, bool closed);

    // One ring: `columns` points with their texture coordinates, all bound to `bone`.
    void AddRing(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& texCoords, int bone);

    // Two triangles per cell, normals averaged over the faces that meet at a point (so the grid
    // is smooth inside and creased along an open edge). Cells that collapse are left out.
    void Emit(const std::string& material, std::vector<smd::Triangle>& out) const;

private:
    int columns_;
    bool closed_;
    std::vector<glm::vec3> points_;
    std::vector<glm::vec2> texCoords_;
    std::vector<int> bones_;  // one per ring
};

// Uniform Catmull-Rom through rows of channels, the end rows doubled; `t` in [0, rows - 1] (row k
// at t = k). Each channel passes through its rows' values.
template <std::size_t N>
[[nodiscard]] std::array<float, N> CatmullRom(const std::vector<std::array<float, N>>& rows, float t) {
    const int last = static_cast<int>(rows.size()) - 1;
    const int i = std::clamp(static_cast<int>(t), 0, std::max(last - 1, 0));
    const float f = t - static_cast<float>(i);
    const auto row = [&](int k) { return rows[static_cast<std::size_t>(std::clamp(k, 0, last))]; };
    const std::array<float, N> p0 = row(i - 1), p1 = row(i), p2 = row(i + 1), p3 = row(i + 2);
    std::array<float, N> out{};
    for (std::size_t c = 0; c < N; ++c) {
        out[c] = 0.5f * (2.0f * p1[c] + (p2[c] - p0[c]) * f + (2.0f * p0[c] - 5.0f * p1[c] + 4.0f * p2[c] - p3[c]) * f * f +
                         (3.0f * p1[c] - p0[c] - 3.0f * p2[c] + p3[c]) * f * f * f);
    }
    return out;
}

// A ring around `centre` in the plane of `side` and `up`: column k at angle theta_k =
// first + k * (last - first) / (count - 1) gives centre + a sin(theta) side - b cos(theta) up, so
// theta 0 is the bottom (-up), pi/2 the `side` side and pi the top.
[[nodiscard]] std::vector<glm::vec3> Ellipse(const glm::vec3& centre, const glm::vec3& side, const glm::vec3& up, float a,
                                             float b, float first, float last, int count);
// The skin texture's across coordinate for the angle above: 0 on the top line, 1 on the bottom
// line, the same on both flanks.
[[nodiscard]] float AcrossOf(float theta);

// A tapering tube from Start to End with elliptic sections, rounded shut at the ends that ask for
// it. Radii are (along the side axis, along the up axis); the up axis is (End - Start) x side, so
// for a part running along -y with side +x the top line faces +z.
struct Capsule {
    glm::vec3 Start{0.0f}, End{0.0f};
    glm::vec3 SideHint{1.0f, 0.0f, 0.0f};  // need not be square to the axis
    glm::vec2 StartRadii{1.0f}, EndRadii{1.0f};
    float Bulge = 0.0f;  // extra radius at the middle, as a share of the radii there
    bool CapStart = true, CapEnd = true;
    int Bone = 0;
    int Rows = 6;  // between Start and End; each rounded end adds three more
    int Columns = 12;
    float StartV = 0.0f, VPerUnit = 0.0f;  // texture v along the part
    glm::vec2 AcrossU{0.0f, 1.0f};         // texture u on the top line and on the bottom line
};
void EmitCapsule(const Capsule& capsule, const std::string& material, std::vector<smd::Triangle>& out);

// A flat-shaded spike: a `sides`-cornered base of `radius` around `base`, in the plane across
// `apex - base`, and the point `apex`, bound to `bone`. The base corners take `baseUv`, the apex
// `apexUv`. Faces point away from the spike's middle.
void EmitSpike(const glm::vec3& base, float radius, const glm::vec3& apex, int sides, int bone, const std::string& material,
               glm::vec2 baseUv, glm::vec2 apexUv, std::vector<smd::Triangle>& out);

}  // namespace datagen::loft
