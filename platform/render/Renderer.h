// Draws a scene tree through a camera into a viewport: opaque surfaces (nearest meshes first),
// then the sky on the far plane, then translucent ones (far meshes first), then lens flares. GL
// objects are made once and reused; a warm frame allocates nothing.
#pragma once

#include "platform/render/BufferSettings.h"
#include <cstddef>
#include <memory>
#include <optional>

namespace scene {
class Camera;
class Node;
}  // namespace scene

namespace render {

class DrawList;
struct Comparing;

class Renderer {
public:
    // Needs the GL 3.3 context current; paints the flare textures. Programs compile on first use.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the viewport to the background colour (or only its depth where a sky box covers it)
    // and draws every visible node under `root`, the camera included, in its frame `between` of
    // the way from its kept frame to the present one (scene::Node::FrameBetween); 1 draws the
    // present.
    void Render(const scene::Node& root, const scene::Camera& camera, const Viewport& viewport,
                const BufferSettings& buffer, double between = 1.0);

    // Skips what the solid boxes of closed opaque meshes hide, and skinned actors outside the view
    // (the picture stays the same); off draws all of them. Other ways of drawing, for comparing
    // only: detail/Comparing.h.
    bool OcclusionCulling = true;
    // Nothing of the meshes and actors below this world height is drawn while the eye stands above
    // it. The game sets it just under its lowest tile top: from above, the tiles' tops hide all
    // that lies under them (their sides reach 400 units down). Unset, everything is drawn.
    std::optional<float> ClipBelow;
    // Skips the back faces of closed opaque meshes seen from outside. It changes single samples:
    // depth ties at outlines, which the front face now wins, and samples on the line where two
    // walls of different heights meet, which show the walls behind instead of a back face; no
    // background shows through (docs/performance.md counts them). Off draws both faces.
    bool BackFaceCulling = true;

    [[nodiscard]] const DrawList& LastDrawList() const;
    [[nodiscard]] std::size_t HiddenInstances() const;
    [[nodiscard]] std::size_t OpaqueRuns() const;
    [[nodiscard]] std::size_t BackCulledMeshes() const;
    [[nodiscard]] std::size_t HiddenActors() const;
    [[nodiscard]] std::size_t CachedMeshes() const;
    [[nodiscard]] std::size_t CachedTextures() const;

private:
    // The frame's culling: what the view and the walls' boxes leave to draw.
    void Prepare(const glm::mat4& viewProj, const glm::vec3& eye, const Viewport& viewport);
    // Opaque meshes (nearest first), then opaque actors.
    void DrawOpaque(const glm::vec3& fogColor);
    // Translucent meshes (farthest first), then translucent actors; blending off after.
    void DrawTranslucent(const glm::vec3& fogColor);
    // The clip plane on or off for the mesh programs (the other passes' programs do not set it).
    void Clip(bool on) const;


    // The passes and what they share (detail/), behind the public face.
    struct Passes;
    std::unique_ptr<Passes> passes_;
    friend Comparing& ComparingOf(Renderer& renderer);
};

}  // namespace render
