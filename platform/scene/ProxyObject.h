// A node that draws another node's geometry (its MasterObject) under its own transform.
#pragma once

#include "platform/scene/Node.h"

#include <cstdint>

namespace scene {

// Which parts of the master a proxy takes over. With pooObjects alone the master's geometry is
// drawn under the proxy's transform and the master's own transform is ignored.
enum ProxyOption : std::uint8_t {
    pooObjects = 1u << 0,
    pooEffects = 1u << 1,
    pooTransformation = 1u << 2,
};
using ProxyOptionSet = std::uint8_t;

class ProxyObject : public Node {
public:
    [[nodiscard]] NodeKind Kind() const override { return NodeKind::ProxyObject; }

    ProxyOptionSet ProxyOptions = pooObjects | pooEffects;
    const Node* MasterObject = nullptr;  // observed, never owned
};

}  // namespace scene
