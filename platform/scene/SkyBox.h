// A sky box: faces of library materials drawn around the camera, behind everything else.
#pragma once

#include "platform/scene/Node.h"

#include <string>

namespace scene {

class MaterialLibrary;

// sbsFull: the side images cover the whole height of the box. sbsTopHalf: they cover the upper
// half only (horizon up) and nothing is drawn below. sbsTopHalfClamped: as sbsTopHalf, but below
// the horizon each side's bottom row is stretched down, so the lower half shows the sides' bottom
// colour. sbsBottomHalf: the sides cover the lower half.
enum class SkyBoxStyle { sbsFull, sbsTopHalf, sbsBottomHalf, sbsTopHalfClamped };

// In the box's own frame (turned by the node's orientation; position and scale do not matter),
// Front lies along +Z, Right along -X, Back along -Z, Left along +X, Top along +Y, Bottom along
// -Y. Seen from inside, each side image stands upright (top row up) and unmirrored, so the right
// edge of Front meets the left edge of Right, and so on round; the Top image is seen upright
// when looking up from facing Front: its bottom edge meets Front's top edge. An empty name draws
// no face.
class SkyBox : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::SkyBox; }

    scene::MaterialLibrary* MaterialLibrary = nullptr;  // observed
    std::string MatNameFront;
    std::string MatNameRight;
    std::string MatNameBack;
    std::string MatNameLeft;
    std::string MatNameTop;
    std::string MatNameBottom;
    SkyBoxStyle Style = SkyBoxStyle::sbsFull;
    // A cloud layer's height and tiling; kept for the settings, no cloud layer is drawn.
    float CloudsPlaneOffset = 0.2f;
    float CloudsPlaneSize = 32.0f;
};

}  // namespace scene
