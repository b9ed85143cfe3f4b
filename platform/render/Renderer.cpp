#include "platform/render/Renderer.h"

#include "platform/scene/Camera.h"

namespace render {

Renderer::Renderer() = default;

namespace {

// Fresh state for a frame: the viewport cleared to the background, depth on, both faces drawn
// (the mesh pass culls where it knows that no back can show).
void BeginFrame(const Viewport& viewport, const BufferSettings& buffer) {
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glClearColor(buffer.BackgroundColor.r, buffer.BackgroundColor.g, buffer.BackgroundColor.b,
                 buffer.BackgroundColor.a);
    glDepthMask(GL_TRUE);
    // A clear of the whole frame is the driver's fast one; a scissored clear draws the samples.
    if (buffer.ClearWholeFrame) {
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);  // drawing stays inside the viewport (the status bar is not ours)
    glScissor(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    if (!buffer.ClearWholeFrame) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

}  // namespace

void Renderer::Render(const scene::Node& root, const scene::Camera& camera, const Viewport& viewport,
                      const BufferSettings& buffer) {
    BeginFrame(viewport, buffer);
    list_.Collect(root);
    const glm::mat4 projection = camera.ProjectionMatrix(viewport.Width, viewport.Height);
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProj = projection * view;
    const glm::vec3 eye = camera.AbsolutePosition();
    glm::mat4 viewRotation = view;
    viewRotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);

    clipping_ = ClipBelow.has_value() && eye.y > *ClipBelow;
    shading_.FragmentFog = FragmentFog;
    shading_.Clip = clipping_;
    frameBlock_.Upload(MakeFrameUniforms(viewProj, eye, buffer, list_.Lights, ClipBelow.value_or(0.0f)));
    Prepare(viewProj, eye, viewport);
    const glm::vec3 fogColor(buffer.FogColor);
    DrawOpaque(fogColor);
    sky_.Draw(list_, projection, viewRotation, textures_);  // after the opaque faces, which hide most of it
    DrawTranslucent(fogColor);
    flares_.Draw(list_, viewProj, viewport);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Prepare(const glm::mat4& viewProj, const glm::vec3& eye, const Viewport& viewport) {
    const Frustum frustum(viewProj);
    OcclusionBuffer* occlusion = nullptr;
    if (OcclusionCulling) {
        occlusion_.Begin(viewProj, eye, viewport.Width, viewport.Height);
        occlusion = &occlusion_;
    }
    meshes_.Prepare(list_, frustum, eye, occlusion, BackFaceCulling, InterleavedOrder);
    actors_.Prepare(list_, OcclusionCulling ? &frustum : nullptr, occlusion);
}

void Renderer::Clip(bool on) const {
    if (!clipping_) return;
    if (on) {
        glEnable(GL_CLIP_DISTANCE0);
    } else {
        glDisable(GL_CLIP_DISTANCE0);
    }
}

void Renderer::DrawOpaque(const glm::vec3& fogColor) {
    shading_.BeginPass();
    Clip(true);
    if (BacksFirst && !BackFaceCulling) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        meshes_.Draw(false, shading_, textures_, fogColor);
        glCullFace(GL_BACK);
        meshes_.Draw(false, shading_, textures_, fogColor);
        glDisable(GL_CULL_FACE);
    } else {
        meshes_.Draw(false, shading_, textures_, fogColor);
    }
    actors_.Draw(list_, false, shading_, textures_, fogColor);
    Clip(false);
}

void Renderer::DrawTranslucent(const glm::vec3& fogColor) {
    shading_.BeginPass();
    Clip(true);
    meshes_.Draw(true, shading_, textures_, fogColor);
    actors_.Draw(list_, true, shading_, textures_, fogColor);
    Clip(false);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace render
