/*
 * Flattens a scene tree into per-kind lists by a depth-first walk that multiplies transforms on
 * the way down. Proxies are replaced by the geometry they stand for, so the lists hold only real
 * meshes and actors. The entries point at the scene's own nodes, so those must outlive the use of
 * the lists.
 */
#include "platform/render/detail/DrawList.h"

#include "platform/scene/Actor.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/LightSource.h"
#include "platform/scene/ProxyObject.h"
#include "platform/scene/SkyBox.h"

namespace render {

namespace {

// Proxies of proxies resolve to the first real geometry; a deeper chain is taken for a loop.
constexpr int kMaxProxyChain = 8;

}  // namespace

void DrawList::Collect(const scene::Node& root, double between) {
    between_ = between;
    Meshes.clear();
    Actors.clear();
    Lights.clear();
    Skies.clear();
    Flares.clear();
    // Starting below the top of a tree, the ancestors' transform is still applied, but their
    // visibility is not checked.
    const scene::Node* parent = root.Parent();
    Walk(root, parent != nullptr ? parent->AbsoluteMatrix(between) : glm::mat4(1.0f));
}

void DrawList::Walk(const scene::Node& node, const glm::mat4& parentWorld) {
    if (!node.Visible) return;
    const glm::mat4 world = parentWorld * node.LocalMatrix(between_);
    switch (node.Kind()) {
        case scene::NodeKind::FreeForm:
            Meshes.push_back({static_cast<const scene::FreeForm*>(&node), world});
            break;
        case scene::NodeKind::ProxyObject:
            AddProxy(node, world);
            break;
        case scene::NodeKind::Actor:
            AddActor(static_cast<const scene::Actor&>(node), world);
            break;
        case scene::NodeKind::LightSource:
            if (static_cast<const scene::LightSource&>(node).Shining) {
                // The fourth column of the matrix is the node's world position. A light that is
                // off is left out, yet its children are still walked.
                Lights.push_back({static_cast<const scene::LightSource*>(&node), glm::vec3(world[3])});
            }
            break;
        case scene::NodeKind::SkyBox:
            Skies.push_back({static_cast<const scene::SkyBox*>(&node), world});
            break;
        case scene::NodeKind::LensFlare:
            Flares.push_back({static_cast<const scene::LensFlare*>(&node), glm::vec3(world[3])});
            break;
        default:
            break;
    }
    for (const auto& child : node.Children()) Walk(*child, world);
}

// Follows masters until something other than a proxy turns up; each proxy's options govern the
// step out of it. For A to B to a mesh, with pooTransformation on A alone, the model matrix is A's
// world times B's local. The master's Visible flag and children are not consulted, so a hidden
// master can still be shown through a proxy.
void DrawList::AddProxy(const scene::Node& proxy, const glm::mat4& world) {
    glm::mat4 model = world;
    const scene::Node* node = &proxy;
    for (int depth = 0; depth < kMaxProxyChain && node->Kind() == scene::NodeKind::ProxyObject; ++depth) {
        const auto& p = static_cast<const scene::ProxyObject&>(*node);
        if ((p.ProxyOptions & scene::pooObjects) == 0 || p.MasterObject == nullptr) return;
        node = p.MasterObject;
        if ((p.ProxyOptions & scene::pooTransformation) != 0) model = model * node->LocalMatrix(between_);
    }
    // A chain still at a proxy after the limit matches neither kind and adds nothing.
    if (node->Kind() == scene::NodeKind::FreeForm) {
        Meshes.push_back({static_cast<const scene::FreeForm*>(node), model});
    } else if (node->Kind() == scene::NodeKind::Actor) {
        AddActor(static_cast<const scene::Actor&>(*node), model);
    }
}

void DrawList::AddActor(const scene::Actor& actor, const glm::mat4& world) {
    Actors.push_back({&actor, world, actor.FramePositionBetween(between_)});
}

}  // namespace render
