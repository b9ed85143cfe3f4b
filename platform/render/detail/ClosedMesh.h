// Whether a mesh's back faces can ever show: a body closed but for an open rim at its lowest
// height (the tiles' skirts end there), wound outwards.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Mesh.h"

#include <vector>

namespace render {

struct Closure {
    bool Closed = false;  // every edge meets its reverse exactly once, but on the open rim
    bool Outward = false; // counter-clockwise seen from outside (positive volume)
    float RimZ = 0.0f;    // the lowest z: the plane of the open rim
    std::size_t OpenEdges = 0;  // edges without their reverse, off the rim
};

// Welds the objects' vertices by position to find the edges (normals and texture coordinates may
// split them).
[[nodiscard]] Closure ClosureOf(const std::vector<scene::MeshObject>& objects);

}  // namespace render
