// Whether a box lies inside a mesh's body, so that it may stand in for the mesh as an occluder.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Mesh.h"

#include <vector>

namespace render {

// True when no triangle of `objects` touches `box` and a ray up from the box's centre crosses the
// surface an odd number of times: the box is then wholly inside the body.
[[nodiscard]] bool BoxInsideMesh(const std::vector<scene::MeshObject>& objects, const scene::Bounds& box);

}  // namespace render
