// Puts a library material on the GL pipeline: the program variant for its texture mode, its
// colours, blending, depth writes and texture. Remembers the state it set, so that a run of
// surfaces changes only what differs.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/BlendState.h"
#include "platform/render/detail/GlObjects.h"
#include "platform/render/detail/MeshShaders.h"
#include "platform/render/detail/TextureCache.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

namespace render {

// Texture units the mesh programs sample.
inline constexpr GLint kTextureUnit = 0;
inline constexpr GLint kBoneUnit = 1;

class SurfaceShading {
public:
    // Programs are compiled on first use; GL must be current.
    SurfaceShading() = default;

    // Binds what `material` needs for static (instanced) or skinned geometry. `fogColor` is where
    // fog fades surfaces to. Returns the material's blend state.
    BlendState Bind(const scene::LibMaterial& material, bool skinned, TextureCache& textures,
                    const glm::vec3& fogColor);
    // Where the bound skinned program takes its model matrix (-1 for static programs).
    [[nodiscard]] GLint ModelLocation() const { return current_ != nullptr ? current_->Model : -1; }

    // Forgets the remembered state (other passes changed it) and sets the frame's defaults.
    void BeginPass();

    // Compiles every variant of the current fog and clip settings now, so that the first frames do
    // not stall (optional).
    void CompileAll();

    // Fog per fragment instead of per vertex, for comparing with the way it was drawn before.
    bool FragmentFog = false;
    // Programs that clip at the frame's clip plane (GL_CLIP_DISTANCE0 must be on with them).
    bool Clip = false;

private:
    struct Program {
        GlProgram Gl;
        GLint MatAmbient = -1;
        GLint MatDiffuse = -1;
        GLint MatEmission = -1;
        GLint Alpha = -1;
        GLint AlphaRef = -1;
        GLint FogTarget = -1;
        GLint Model = -1;
    };
    Program& ProgramFor(const MeshVariant& variant);

    std::array<std::unique_ptr<Program>, kMeshVariantCount> programs_;
    const Program* current_ = nullptr;
    GLuint texture_ = ~0u;
    bool blend_ = false;
    GLenum source_ = GL_ONE;
    GLenum destination_ = GL_ZERO;
    bool depthWrite_ = true;
};

}  // namespace render
