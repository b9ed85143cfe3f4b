// An invisible grouping node; CubeSize only matters to editors.
#pragma once

#include "platform/scene/Node.h"

namespace scene {

class DummyCube : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::DummyCube; }

    float CubeSize = 1.0f;
};

}  // namespace scene
