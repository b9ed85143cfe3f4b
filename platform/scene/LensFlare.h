// A lens flare: glow, streaks, a ring and secondary flares drawn over the view where its node
// (usually a child of the sun) appears on screen.
#pragma once

#include "platform/scene/Node.h"

#include <cstdint>

namespace scene {

class LensFlare : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::LensFlare; }

    float Size = 50.0f;           // radius of the glow in pixels
    std::int32_t Seed = 1465;     // picks the shapes of streaks and secondaries
    int NumStreaks = 4;           // pairs of rays through the centre
    float StreakWidth = 2.0f;     // pixels
    float StreakAngle = 0.0f;     // degrees; turns the rays
    int NumSecs = 8;              // secondary flares along the line through the screen centre
    float Squeeze = 1.0f;         // vertical stretch of the whole flare
    bool FlareIsNotOccluded = false;  // true: drawn whatever hides the source (no depth test)
};

}  // namespace scene
