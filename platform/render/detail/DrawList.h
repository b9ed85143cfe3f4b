// What one frame draws, gathered from the visible part of a scene tree: mesh instances, actors,
// lights, sky boxes and lens flares with their world transforms.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include <glm/glm.hpp>

#include <vector>

namespace scene {
class Actor;
class FreeForm;
class LensFlare;
class LightSource;
class Node;
class SkyBox;
}  // namespace scene

namespace render {

struct MeshInstance {
    const scene::FreeForm* Mesh = nullptr;  // the geometry: the node itself or a proxy's master
    glm::mat4 World{1.0f};
};

struct ActorInstance {
    const scene::Actor* Actor = nullptr;
    glm::mat4 World{1.0f};
    double FramePosition = 0;  // the pose drawn
};

struct LightInstance {
    const scene::LightSource* Light = nullptr;
    glm::vec3 Position{0.0f};
};

struct SkyInstance {
    const scene::SkyBox* Sky = nullptr;
    glm::mat4 World{1.0f};
};

struct FlareInstance {
    const scene::LensFlare* Flare = nullptr;
    glm::vec3 Position{0.0f};
};

class DrawList {
public:
    // Empties the lists (keeping their storage) and walks `root`: a hidden node hides its subtree;
    // a proxy with pooObjects draws its master's geometry under its own transform (times the
    // master's own with pooTransformation); lights count only while shining. Every node stands
    // in its FrameBetween(between), every actor's pose at its FramePositionBetween(between).
    void Collect(const scene::Node& root, double between = 1.0);

    std::vector<MeshInstance> Meshes;
    std::vector<ActorInstance> Actors;
    std::vector<LightInstance> Lights;
    std::vector<SkyInstance> Skies;
    std::vector<FlareInstance> Flares;

private:
    double between_ = 1.0;
    void Walk(const scene::Node& node, const glm::mat4& parentWorld);
    void AddProxy(const scene::Node& proxy, const glm::mat4& world);
    void AddActor(const scene::Actor& actor, const glm::mat4& world);
};

}  // namespace render
