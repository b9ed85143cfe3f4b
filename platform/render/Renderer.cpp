/*
 * Turns a scene tree into one frame by running passes that share a draw list, textures and shading
 * settings. Render collects the tree first, since the later steps read that list, then clears,
 * uploads the frame's uniforms and lets Prepare choose what survives culling. Drawing follows in
 * the order opaque, sky, translucent, flares, each relying on the colour and depth left before it.
 * The GL state set by BeginFrame holds across the passes, so a step that changes it has to put it
 * back.
 */
#include "platform/render/Renderer.h"

#include "platform/render/detail/ActorPass.h"
#include "platform/render/detail/Comparing.h"
#include "platform/render/detail/DrawList.h"
#include "platform/render/detail/FlarePass.h"
#include "platform/render/detail/FrameUniforms.h"
#include "platform/render/detail/MeshPass.h"
#include "platform/render/detail/OcclusionBuffer.h"
#include "platform/render/detail/SkyPass.h"
#include "platform/render/detail/SurfaceShading.h"
#include "platform/render/detail/TextureCache.h"
#include "platform/scene/Camera.h"

#include <cmath>

namespace render {

struct Renderer::Passes {
    DrawList list;
    TextureCache textures;
    SurfaceShading shading;
    FrameBlock frameBlock;
    OcclusionBuffer occlusion;
    MeshPass meshes;
    ActorPass actors;
    SkyPass sky;
    FlarePass flares;
    Comparing comparing;
};

// Hands out the live settings, not a copy, so a change takes effect at the next Render.
Comparing& ComparingOf(Renderer& renderer) { return renderer.passes_->comparing; }

Renderer::Renderer() : passes_(std::make_unique<Passes>()) {}
Renderer::~Renderer() = default;

// These read what the latest Render left behind.
const DrawList& Renderer::LastDrawList() const { return passes_->list; }
std::size_t Renderer::HiddenInstances() const { return passes_->meshes.Hidden(); }
std::size_t Renderer::OpaqueRuns() const { return passes_->meshes.OpaqueRuns(); }
std::size_t Renderer::BackCulledMeshes() const { return passes_->meshes.BackCulled(); }
std::size_t Renderer::HiddenActors() const { return passes_->actors.Hidden(); }
std::size_t Renderer::CachedMeshes() const { return passes_->meshes.CachedMeshes(); }
std::size_t Renderer::CachedTextures() const { return passes_->textures.Count(); }

namespace {

// Fresh state for a frame: the viewport cleared to the background (its colour only when
// `colour`), depth on, both faces drawn (the mesh pass culls where it knows that no back can show).
void BeginFrame(const Viewport& viewport, const BufferSettings& buffer, bool colour) {
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glClearColor(buffer.BackgroundColor.r, buffer.BackgroundColor.g, buffer.BackgroundColor.b,
                 buffer.BackgroundColor.a);
    // glClear obeys the depth mask: with writes still off, the old depths would survive.
    glDepthMask(GL_TRUE);
    const GLbitfield clear = GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0);
    // A clear of the whole frame is the driver's fast one; a scissored clear draws the samples.
    if (buffer.ClearWholeFrame) {
        glDisable(GL_SCISSOR_TEST);
        glClear(clear);
    }
    glEnable(GL_SCISSOR_TEST);  // drawing stays inside the viewport (the status bar is not ours)
    glScissor(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    // glClear ignores the viewport but obeys the scissor, so clearing a part has to wait until the
    // rectangle is set.
    if (!buffer.ClearWholeFrame) glClear(clear);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // Equal depths pass, so something exactly on the far plane still shows against a depth cleared
    // to 1.
    glDepthFunc(GL_LEQUAL);
}

}  // namespace

void Renderer::Render(const scene::Node& root, const scene::Camera& camera, const Viewport& viewport,
                      const BufferSettings& buffer, double between) {
    Passes& p = *passes_;
    p.list.Collect(root, between);
    // Where the sky paints every pixel the surfaces leave, only the depth needs clearing.
    const bool skyCovers = !p.comparing.ClearColourUnderSky && SkyPass::Covers(p.list);
    // The same flag later decides whether the sky pass receives the background colour, so a
    // skipped colour clear and that hand-over go together.
    BeginFrame(viewport, buffer, !skyCovers);
    // The window's pixels that the view will cover, for the field of view and the flares.
    Viewport shown = viewport;
    if (viewport.Scale != 1.0f) {
        // A view drawn at 960 x 540 with Scale 0.5 counts as 1920 x 1080 here. Rounding keeps a
        // quotient just under a whole number from losing a pixel.
        shown.Width = static_cast<int>(std::lround(static_cast<float>(viewport.Width) / viewport.Scale));
        shown.Height = static_cast<int>(std::lround(static_cast<float>(viewport.Height) / viewport.Scale));
    }
    const glm::mat4 projection = camera.ProjectionMatrix(shown.Width, shown.Height);
    const glm::mat4 cameraWorld = camera.AbsoluteMatrix(between);
    const glm::mat4 view = scene::Camera::ViewMatrixOf(cameraWorld);
    const glm::mat4 viewProj = projection * view;
    // The fourth column of the camera's world matrix is its position.
    const glm::vec3 eye(cameraWorld[3]);
    glm::mat4 viewRotation = view;
    // Without the translation the sky turns with the camera but never comes nearer.
    viewRotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);

    p.shading.FragmentFog = p.comparing.FragmentFog;
    // With a height of -5, an eye at 50 clips and an eye at -10 does not, since from below the
    // lower parts are in sight. When no height is set, the 0 uploaded below has no effect, because
    // Clip then leaves the plane off.
    p.shading.Clip = ClipBelow.has_value() && eye.y > *ClipBelow;
    p.frameBlock.Upload(MakeFrameUniforms(viewProj, eye, buffer, p.list.Lights, ClipBelow.value_or(0.0f)));
    Prepare(viewProj, eye, viewport);
    const glm::vec3 fogColor(buffer.FogColor);
    DrawOpaque(fogColor);
    // After the opaque faces, which hide most of it.
    p.sky.Draw(p.list, projection, viewRotation, p.textures,
               skyCovers ? std::optional<glm::vec4>(buffer.BackgroundColor) : std::nullopt, p.comparing.SkyMipmaps);
    DrawTranslucent(fogColor);
    p.flares.Draw(p.list, viewProj, shown);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// A null occlusion buffer tells both passes not to test against it. Meshes get the frustum in
// either case, actors only with OcclusionCulling on. Meshes go first because their boxes are what
// hides the actors. The size is that of the pixels really drawn, not the enlarged one used for the
// projection.
void Renderer::Prepare(const glm::mat4& viewProj, const glm::vec3& eye, const Viewport& viewport) {
    Passes& p = *passes_;
    const Frustum frustum(viewProj);
    OcclusionBuffer* occlusion = nullptr;
    if (OcclusionCulling) {
        p.occlusion.Begin(viewProj, eye, viewport.Width, viewport.Height);
        occlusion = &p.occlusion;
    }
    p.meshes.Prepare(p.list, frustum, eye, occlusion, BackFaceCulling, p.comparing.InterleavedOrder);
    p.actors.Prepare(p.list, OcclusionCulling ? &frustum : nullptr, occlusion);
}

void Renderer::Clip(bool on) const {
    if (!passes_->shading.Clip) return;
    if (on) {
        glEnable(GL_CLIP_DISTANCE0);
    } else {
        glDisable(GL_CLIP_DISTANCE0);
    }
}

void Renderer::DrawOpaque(const glm::vec3& fogColor) {
    Passes& p = *passes_;
    p.shading.BeginPass();
    Clip(true);
    // Culling front faces first draws the backs, and the second call draws the fronts over them.
    // Culling goes off again afterwards so that actors keep both faces.
    if (p.comparing.BacksFirst && !BackFaceCulling) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        p.meshes.Draw(false, p.shading, p.textures, fogColor);
        glCullFace(GL_BACK);
        p.meshes.Draw(false, p.shading, p.textures, fogColor);
        glDisable(GL_CULL_FACE);
    } else {
        p.meshes.Draw(false, p.shading, p.textures, fogColor);
    }
    p.actors.Draw(p.list, false, p.shading, p.textures, fogColor);
    // The sky comes next, and an enabled clip distance that a program does not write gives
    // undefined results.
    Clip(false);
}

// Runs after the sky, because blending needs the colours behind a surface to be in the frame
// already.
void Renderer::DrawTranslucent(const glm::vec3& fogColor) {
    Passes& p = *passes_;
    p.shading.BeginPass();
    Clip(true);
    p.meshes.Draw(true, p.shading, p.textures, fogColor);
    p.actors.Draw(p.list, true, p.shading, p.textures, fogColor);
    Clip(false);
    // BeginFrame turns depth writes on but leaves blending alone, so blending has to be switched
    // off here.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace render
