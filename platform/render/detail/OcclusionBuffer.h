// A coarse depth buffer of the solid boxes inside closed opaque meshes (the maze's walls), for
// skipping whatever they hide. Both sides err towards drawing: a cell holds a depth only where a
// box face covers the whole cell, and the farthest depth that face has there; a test box counts as
// hidden only when its nearest point lies behind every cell its screen rectangle touches.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Mesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace render {

class OcclusionBuffer {
public:
    static constexpr int kCellPixels = 8;

    // Empties the buffer for a frame seen through `viewProj` from `eye` into width x height pixels.
    void Begin(const glm::mat4& viewProj, const glm::vec3& eye, int width, int height);
    // Adds the box (in the coordinates that `world` maps to the world) as a solid occluder. The body
    // may be open under the box's bottom face (the walls' skirts): from below it the box is left out.
    void AddSolid(const glm::mat4& world, const scene::Bounds& box);
    // Adds a box in world coordinates (Y up) as a solid that is closed only below its top: left
    // out unless the eye is between its bottom and its top.
    void AddJoinedSolid(const scene::Bounds& box);
    // False only when every point of the box lies behind the solids drawn so far.
    [[nodiscard]] bool MayShow(const glm::mat4& world, const scene::Bounds& box) const;

    [[nodiscard]] int Columns() const { return columns_; }
    [[nodiscard]] int Rows() const { return rows_; }

private:
    struct ScreenPoint {
        double X = 0.0;
        double Y = 0.0;
        double Depth = 0.0;  // normalised device depth, -1 near, 1 far
    };
    // False when the point lies outside the near or far plane.
    [[nodiscard]] bool Project(const glm::vec3& world, ScreenPoint& out) const;
    void AddFace(const glm::vec3 (&corners)[4]);

    glm::mat4 viewProj_{1.0f};
    glm::vec3 eye_{0.0f};
    double width_ = 0.0;
    double height_ = 0.0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<double> depth_;  // per cell, row after row from the bottom; above 1 = nothing
};

}  // namespace render
