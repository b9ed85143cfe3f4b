/*
 * Walks the tree depth first, advancing an actor before its children.
 */
#include "platform/scene/SceneProgress.h"

#include "platform/scene/Actor.h"
#include "platform/scene/Node.h"

namespace scene {

void ProgressScene(Node& root, double deltaSeconds) {
    if (root.Kind() == NodeKind::Actor) static_cast<Actor&>(root).DoProgress(deltaSeconds);
    // DoProgress must not add or remove the actor's siblings, since this loop is iterating over
    // their list.
    for (const auto& child : root.Children()) ProgressScene(*child, deltaSeconds);
}

}  // namespace scene
