// Closedness and winding of hand-made boxes: what may have its back faces skipped.
#include "platform/render/detail/ClosedMesh.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// A unit cube's faces, counter-clockwise seen from outside; index 4 is the bottom (-z).
constexpr std::uint32_t kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};

struct Cube {
    bool Bottom = true;      // has its bottom face
    bool Side = true;        // has its -x face
    bool FlipOne = false;    // the +x face wound the other way
    bool Inward = false;     // every face wound the other way
    bool SplitSeam = false;  // the top's vertices kept apart from the sides' (split by normals)
};

std::vector<scene::MeshObject> Make(const Cube& cube) {
    scene::MeshObject object;
    for (int k = 0; k < 8; ++k) object.Vertices.emplace_back(k & 1, (k >> 1) & 1, (k >> 2) & 1);
    if (cube.SplitSeam) {
        for (int k = 4; k < 8; ++k) object.Vertices.push_back(object.Vertices[static_cast<std::size_t>(k)]);
    }
    scene::FaceGroup group;
    for (int f = 0; f < 6; ++f) {
        if ((f == 4 && !cube.Bottom) || (f == 0 && !cube.Side)) continue;
        std::uint32_t q[4];
        for (int k = 0; k < 4; ++k) {
            q[k] = kFaces[f][k];
            if (cube.SplitSeam && f == 5) q[k] += 4;
        }
        if (cube.Inward != (cube.FlipOne && f == 1)) std::swap(q[1], q[3]);
        for (const std::uint32_t i : {q[0], q[1], q[2], q[0], q[2], q[3]}) group.Indices.push_back(i);
    }
    object.FaceGroups.push_back(group);
    return {object};
}

TEST(ClosedMesh, TellsClosedOutwardBodiesFromTheRest) {
    struct Case {
        const char* Name;
        Cube Shape;
        bool Closed;
        bool Outward;
    };
    const Case cases[] = {
        {"whole cube", {}, true, true},
        {"open at the bottom rim", {false}, true, true},
        {"top split off by normals, welded by position", {true, true, false, false, true}, true, true},
        {"a side missing", {true, false}, false, true},
        {"one face wound the wrong way", {true, true, true}, false, true},
        {"wound inwards", {true, true, false, true}, true, false},
    };
    for (const Case& c : cases) {
        const render::Closure closure = render::ClosureOf(Make(c.Shape));
        EXPECT_EQ(closure.Closed, c.Closed) << c.Name;
        EXPECT_EQ(closure.Outward, c.Outward) << c.Name;
        EXPECT_EQ(closure.RimZ, 0.0f) << c.Name;
    }
}

}  // namespace
