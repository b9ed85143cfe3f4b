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

class Renderer {
public:
    // Needs the GL 3.3 context current; paints the flare textures. Programs compile on first use.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the viewport to the background colour (or has the sky cover it: ClearColourUnderSky)
    // and draws every visible node under `root`, the camera included, in its frame `between` of
    // the way from its kept frame to the present one (scene::Node::FrameBetween); 1 draws the
    // present.
    void Render(const scene::Node& root, const scene::Camera& camera, const Viewport& viewport,
                const BufferSettings& buffer, double between = 1.0);

    // Skips what the solid boxes of closed opaque meshes hide, and skinned actors outside the view
    // (the picture stays the same); off draws all of them, for comparing.
    bool OcclusionCulling = true;
    // Nothing of the meshes and actors below this world height is drawn while the eye stands above
    // it. The game sets it just under its lowest tile top: from above, the tiles' tops hide all
    // that lies under them (their sides reach 400 units down). Unset, everything is drawn.
    std::optional<float> ClipBelow;
    // For comparing: fog per fragment, as it was drawn before (the fixed pipeline the viewer's
    // settings describe computes it per vertex and interpolates it).
    bool FragmentFog = false;
    // Skips the back faces of closed opaque meshes seen from outside. It changes single samples:
    // depth ties at outlines, which the front face now wins, and samples on the line where two
    // walls of different heights meet, which show the walls behind instead of a back face; no
    // background shows through (docs/performance.md counts them). Off draws both faces.
    bool BackFaceCulling = true;
    // For comparing, with BackFaceCulling off: all back faces of the static meshes are drawn before
    // their front faces, so that no back face wins a depth tie with a front face. This picture
    // differs from the culled one only where a back face shows with no front face over it.
    bool BacksFirst = false;
    // For comparing: the opaque instances of all meshes near to far (a draw per run of one mesh).
    // Off in the game: it shades about 8 % fewer samples but is no faster on llvmpipe, and a few
    // samples where two meshes meet at the same depth change (the later mesh wins the tie).
    bool InterleavedOrder = false;
    // For comparing: the sky sampled with its images' mipmaps, as it was. Without, pixels change
    // only where a sky image is shrunk (a few, by a level or two; docs/performance.md).
    bool SkyMipmaps = false;
    // For comparing: the colour cleared to the background even where a sky box paints every pixel
    // the surfaces leave. Without, such a box is closed (a face it names none is drawn in the
    // background colour) and only the depth is cleared: the picture is the same.
    bool ClearColourUnderSky = false;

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
};

}  // namespace render
