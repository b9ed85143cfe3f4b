/*
 * Turns lofted parts and spikes into skinned triangles. Rings are appended to a Grid in order
 * along a part, and Emit then joins each ring to the next, so it must come after the last AddRing.
 * EmitCapsule fills such a grid with Ellipse sections and AcrossOf texture coordinates, while
 * EmitSpike skips the grid and writes flat faces itself. Both append to the caller's list and keep
 * what it already holds.
 */
#include "tools/datagen/LoftMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace datagen::loft {

namespace {

// Compared with the squared length of an edge cross product: 1e-8 stands for a length of 1e-4, so
// an area of 0.00005.
constexpr float kMinArea2 = 1e-8f;  // twice the smallest area kept, squared

// Expects a unit vector, as 0.9 is compared with a cosine. Within about 26 degrees of the z axis
// it crosses with x instead, because the cross product of nearly parallel vectors is too short to
// normalize well.
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    const glm::vec3 other = std::abs(v.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

Grid::Grid(int columns, bool closed) : columns_(columns), closed_(closed) {
    if (columns < 2) throw std::invalid_argument("loft grid: fewer than two columns");
}

// Sizes are checked before anything is stored, so a rejected ring leaves the grid unchanged.
// Points lie ring after ring in one flat list, which Emit's index arithmetic relies on.
void Grid::AddRing(const std::vector<glm::vec3>& points, const std::vector<glm::vec2>& texCoords, int bone) {
    if (points.size() != static_cast<std::size_t>(columns_) || texCoords.size() != points.size()) {
        throw std::invalid_argument("loft grid: ring of the wrong size");
    }
    points_.insert(points_.end(), points.begin(), points.end());
    texCoords_.insert(texCoords_.end(), texCoords.begin(), texCoords.end());
    bones_.push_back(bone);
}

void Grid::Emit(const std::string& material, std::vector<smd::Triangle>& out) const {
    const int rows = static_cast<int>(bones_.size());
    const int cellColumns = closed_ ? columns_ : columns_ - 1;
    // The modulo closes a tube: with 12 columns, cell 11 joins column 11 to column 0. In an open
    // sheet c + 1 stays below the column count, so it changes nothing.
    const auto index = [&](int row, int col) { return static_cast<std::size_t>(row * columns_ + col % columns_); };

    // The two triangles of every cell, as grid indices: (r, c), (r, c+1), (r+1, c) and
    // (r, c+1), (r+1, c+1), (r+1, c).
    struct Face {
        std::size_t Corner[3];
        glm::vec3 Normal;  // area-weighted
    };
    std::vector<Face> faces;
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < cellColumns; ++c) {
            const std::size_t a = index(r, c), b = index(r, c + 1), d = index(r + 1, c), e = index(r + 1, c + 1);
            for (const auto& tri : {std::array<std::size_t, 3>{a, b, d}, std::array<std::size_t, 3>{b, e, d}}) {
                const glm::vec3 n = glm::cross(points_[tri[1]] - points_[tri[0]], points_[tri[2]] - points_[tri[0]]);
                // Next to a collapsed ring, one triangle of each cell has two equal corners and is
                // dropped here, while the other still closes the surface.
                if (glm::dot(n, n) < kMinArea2) continue;
                faces.push_back({{tri[0], tri[1], tri[2]}, n});
            }
        }
    }
    // Each point's normal: the faces around it, weighted by their area.
    std::vector<glm::vec3> normals(points_.size(), glm::vec3(0.0f));
    for (const Face& f : faces) {
        for (const std::size_t i : f.Corner) normals[i] += f.Normal;
    }
    for (int r = 0; r < rows; ++r) {
        // A collapsed ring is one point: give all of its copies the sum.
        bool collapsed = true;
        // The test is exact, and a capsule's tip meets it: its radii are multiplied by sin(0) = 0,
        // so all its points equal the centre. Without the shared sum the tip would be shaded with
        // a different normal in each face.
        for (int c = 1; c < columns_ && collapsed; ++c) collapsed = points_[index(r, c)] == points_[index(r, 0)];
        if (!collapsed) continue;
        glm::vec3 sum(0.0f);
        for (int c = 0; c < columns_; ++c) sum += normals[index(r, c)];
        for (int c = 0; c < columns_; ++c) normals[index(r, c)] = sum;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A point whose faces were all dropped, or cancel out, has a zero sum; it gets +z instead
        // of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0, 0, 1);
    }
    for (const Face& f : faces) {
        smd::Triangle t;
        t.Material = material;
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = f.Corner[k];
            // Dividing the flat index by the column count gives the ring, and so the bone: with 12
            // columns, point 30 is in ring 2.
            t.Corners[static_cast<std::size_t>(k)] = {bones_[i / static_cast<std::size_t>(columns_)], points_[i], normals[i],
                                                      texCoords_[i]};
        }
        out.push_back(t);
    }
}

std::vector<glm::vec3> Ellipse(const glm::vec3& centre, const glm::vec3& side, const glm::vec3& up, float a, float b,
                               float first, float last, int count) {
    std::vector<glm::vec3> points;
    for (int k = 0; k < count; ++k) {
        // Both end angles are included, so count must be at least 2. For a closed ring the caller
        // passes a last angle one step short of the full turn.
        const float theta = first + (last - first) * static_cast<float>(k) / static_cast<float>(count - 1);
        points.push_back(centre + a * std::sin(theta) * side - b * std::cos(theta) * up);
    }
    return points;
}

float AcrossOf(float theta) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // Wraps the angle into one turn first, so negative angles work too: -pi/2 becomes 3pi/2, which
    // lies pi/2 from the top and gives 0.5, just as pi/2 does.
    const float wrapped = theta - 2.0f * kPi * std::floor(theta / (2.0f * kPi));
    return std::abs(wrapped - kPi) / kPi;
}

// Start and End must differ, SideHint must not run along the axis, and Rows must be at least 1,
// since each of these ends up in a division.
void EmitCapsule(const Capsule& c, const std::string& material, std::vector<smd::Triangle>& out) {
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr int kCapRows = 3;
    const glm::vec3 axis = c.End - c.Start;
    const float length = glm::length(axis);
    const glm::vec3 t = axis / length;
    // Taking away the hint's part along the axis leaves it square to the part, so side, up and t
    // form a right-angled frame.
    const glm::vec3 side = glm::normalize(c.SideHint - glm::dot(c.SideHint, t) * t);
    const glm::vec3 up = glm::cross(t, side);
    // The closed grid joins the last column to the first, so the ring stops one step early: 12
    // columns end at 330 degrees. A full turn would double the first point.
    const float lastTheta = 2.0f * kPi * static_cast<float>(c.Columns - 1) / static_cast<float>(c.Columns);

    Grid grid(c.Columns, true);
    // `along` in [0, 1] between the ends; `shrink` rounds a cap; `beyond` is the cap's reach past an end.
    const auto ring = [&](float along, float shrink, float beyond) {
        // The sine is 1 halfway and practically 0 at the ends, so the bulge leaves the joins with
        // the caps alone. Radii 2 and 4 with Bulge 0.1 give 3 * 1.1 = 3.3 in the middle.
        const glm::vec2 radii = glm::mix(c.StartRadii, c.EndRadii, along) *
                                (1.0f + c.Bulge * std::sin(kPi * along)) * shrink;
        const float axial = along * length + beyond;
        const std::vector<glm::vec3> points =
            Ellipse(c.Start + axial * t, side, up, radii.x, radii.y, 0.0f, lastTheta, c.Columns);
        std::vector<glm::vec2> uv;
        for (int k = 0; k < c.Columns; ++k) {
            const float across = AcrossOf(lastTheta * static_cast<float>(k) / static_cast<float>(c.Columns - 1));
            uv.emplace_back(glm::mix(c.AcrossU.x, c.AcrossU.y, across), c.StartV + axial * c.VPerUnit);
        }
        grid.AddRing(points, uv, c.Bone);
    };
    // The smaller radius sets how far a cap reaches, so a flat section gets a short, blunt end.
    const float startReach = std::min(c.StartRadii.x, c.StartRadii.y);
    const float endReach = std::min(c.EndRadii.x, c.EndRadii.y);
    if (c.CapStart) {
        for (int k = 0; k < kCapRows; ++k) {
            // Angles 0, 30 and 60 degrees scale the ring by 0, 0.5 and 0.87 while its reach
            // shrinks from 1 to 0.87 and 0.5. The 90 degree ring is left out because the body's
            // first ring is that one.
            const float phi = 0.5f * kPi * static_cast<float>(k) / kCapRows;
            ring(0.0f, std::sin(phi), -startReach * std::cos(phi));
        }
    }
    for (int k = 0; k <= c.Rows; ++k) ring(static_cast<float>(k) / static_cast<float>(c.Rows), 1.0f, 0.0f);
    if (c.CapEnd) {
        // Counts down so that the rings keep advancing along the axis and end at the tip; the
        // other order would fold the cap back on itself.
        for (int k = kCapRows - 1; k >= 0; --k) {
            const float phi = 0.5f * kPi * static_cast<float>(k) / kCapRows;
            ring(1.0f, std::sin(phi), endReach * std::cos(phi));
        }
    }
    grid.Emit(material, out);
}

void EmitSpike(const glm::vec3& base, float radius, const glm::vec3& apex, int sides, int bone, const std::string& material,
               glm::vec2 baseUv, glm::vec2 apexUv, std::vector<smd::Triangle>& out) {
    const glm::vec3 axis = glm::normalize(apex - base);
    const glm::vec3 u = AnyPerpendicular(axis), w = glm::cross(axis, u);
    std::vector<glm::vec3> corners;
    for (int k = 0; k < sides; ++k) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(sides);
        corners.push_back(base + radius * (std::cos(angle) * u + std::sin(angle) * w));
    }
    // A point on the axis a third of the way up, inside the solid, against which each face's
    // direction is judged.
    const glm::vec3 middle = (base * 2.0f + apex) / 3.0f;
    const auto face = [&](glm::vec3 p0, glm::vec2 t0, glm::vec3 p1, glm::vec2 t1, glm::vec3 p2, glm::vec2 t2) {
        glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        // A normal pointing towards the middle means the winding is inward. Points and texture
        // coordinates are swapped together so that each corner keeps its own.
        if (glm::dot(n, (p0 + p1 + p2) / 3.0f - middle) < 0.0f) {
            std::swap(p1, p2);
            std::swap(t1, t2);
            n = -n;
        }
        smd::Triangle t;
        t.Material = material;
        t.Corners = {smd::Vertex{bone, p0, n, t0}, smd::Vertex{bone, p1, n, t1}, smd::Vertex{bone, p2, n, t2}};
        out.push_back(t);
    };
    for (int k = 0; k < sides; ++k) {
        const std::size_t next = static_cast<std::size_t>((k + 1) % sides);
        face(corners[static_cast<std::size_t>(k)], baseUv, corners[next], baseUv, apex, apexUv);
    }
    // The base is a fan from corner 0 with sides - 2 triangles: four sides give 4 + 2 = 6 faces in
    // all.
    for (int k = 1; k + 1 < sides; ++k) {
        face(corners[0], baseUv, corners[static_cast<std::size_t>(k)], baseUv, corners[static_cast<std::size_t>(k + 1)], baseUv);
    }
}

}  // namespace datagen::loft
