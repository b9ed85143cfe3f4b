/*
 * Chooses and compiles the shader program for a material and mirrors the GL state it sets, so that
 * repeated surfaces cost few calls. BeginPass brings GL and the mirror into agreement, after which
 * Bind compares each setting with the mirror and sends only differences. The mirror holds only
 * while nobody else changes that state, so BeginPass must run again after another pass has drawn.
 * Programs are made by ProgramFor, either on demand from Bind or ahead of time from CompileAll.
 */
#include "platform/render/detail/SurfaceShading.h"

#include "platform/render/detail/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {

// Returns the variant's program, building it on the first request. The programs sit behind
// unique_ptr, so references to them and current_ stay valid while other slots are filled.
SurfaceShading::Program& SurfaceShading::ProgramFor(const MeshVariant& variant) {
    std::unique_ptr<Program>& slot = programs_[static_cast<std::size_t>(IndexOf(variant))];
    if (slot) return *slot;
    auto p = std::make_unique<Program>();
    p->Gl = LinkProgram("mesh program", MeshVertexSource(variant), MeshFragmentSource(variant));
    const GLuint id = p->Gl.Id();
    const GLuint block = glGetUniformBlockIndex(id, "Frame");
    // A variant that uses nothing from the Frame block has no such block to bind.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(id, block, kFrameBlockBinding);
    p->MatAmbient = glGetUniformLocation(id, "uMatAmbient");
    p->MatDiffuse = glGetUniformLocation(id, "uMatDiffuse");
    p->MatEmission = glGetUniformLocation(id, "uMatEmission");
    p->Alpha = glGetUniformLocation(id, "uAlpha");
    p->AlphaRef = glGetUniformLocation(id, "uAlphaRef");
    p->FogTarget = glGetUniformLocation(id, "uFogTarget");
    p->Model = glGetUniformLocation(id, "uModel");
    // The sampler units are stored in the program, so setting them once here is enough;
    // glUniform1i needs it in use for that.
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTexture"), kTextureUnit);
    glUniform1i(glGetUniformLocation(id, "uBones"), kBoneUnit);
    current_ = nullptr;  // the program in use changed behind the cache
    // Stored only when complete: if linking throws, the slot stays empty and the next request
    // tries again.
    slot = std::move(p);
    return *slot;
}

// Goes through 2 * 2 * (1 + 5) = 24 combinations. Changing FragmentFog or Clip afterwards leads to
// other variants, which Bind then compiles on first use.
void SurfaceShading::CompileAll() {
    for (const bool skinned : {false, true}) {
        for (const bool alphaTest : {false, true}) {
            (void)ProgramFor({false, scene::TexMode::Modulate, alphaTest, skinned, FragmentFog, Clip});
            for (int mode = 0; mode < 5; ++mode) {
                (void)ProgramFor({true, static_cast<scene::TexMode>(mode), alphaTest, skinned, FragmentFog, Clip});
            }
        }
    }
    glUseProgram(0);
    current_ = nullptr;
}

void SurfaceShading::BeginPass() {
    current_ = nullptr;
    // A value no texture is expected to have, so the first textured surface of the pass binds its
    // own.
    texture_ = ~0u;
    glDisable(GL_BLEND);
    blend_ = false;
    glBlendFunc(GL_ONE, GL_ZERO);
    source_ = GL_ONE;
    destination_ = GL_ZERO;
    glDepthMask(GL_TRUE);
    depthWrite_ = true;
}

BlendState SurfaceShading::Bind(const scene::LibMaterial& material, bool skinned, TextureCache& textures,
                                const glm::vec3& fogColor) {
    const BlendState state = BlendStateOf(material.BlendingMode);
    const GLuint texture = textures.Get(material.Texture);
    const MeshVariant variant{texture != 0, material.Texture.TextureMode, state.AlphaRef > 0.0f, skinned, FragmentFog, Clip};
    // Must come before the comparison with current_, because building a program changes the one in
    // use and clears current_.
    const Program& program = ProgramFor(variant);
    if (current_ != &program) {
        glUseProgram(program.Gl.Id());
        current_ = &program;
    }
    // An untextured surface leaves the old texture bound, as its variant does not sample it; the
    // next surface may still reuse it.
    if (texture != 0 && texture != texture_) {
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, texture);
        texture_ = texture;
    }
    if (state.Blend != blend_) {
        state.Blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        blend_ = state.Blend;
    }
    // The factors have no effect while blending is off, so they are left alone and the mirror
    // keeps what GL really holds.
    if (state.Blend && (state.Source != source_ || state.Destination != destination_)) {
        glBlendFunc(state.Source, state.Destination);
        source_ = state.Source;
        destination_ = state.Destination;
    }
    if (state.DepthWrite != depthWrite_) {
        glDepthMask(state.DepthWrite ? GL_TRUE : GL_FALSE);
        depthWrite_ = state.DepthWrite;
    }
    // Not compared with earlier values: uniforms are kept per program, and surfaces sharing a
    // program may differ in material.
    glUniform4fv(program.MatAmbient, 1, glm::value_ptr(material.Ambient));
    glUniform4fv(program.MatDiffuse, 1, glm::value_ptr(material.Diffuse));
    glUniform4fv(program.MatEmission, 1, glm::value_ptr(material.Emission));
    glUniform1f(program.Alpha, material.Diffuse.a);
    glUniform1f(program.AlphaRef, state.AlphaRef);
    // Where a surface is added to the picture, fading it to black makes it vanish, while the fog
    // colour would brighten what is behind it.
    const glm::vec3 target = state.FogToBlack ? glm::vec3(0.0f) : fogColor;
    glUniform3fv(program.FogTarget, 1, glm::value_ptr(target));
    return state;
}

}  // namespace render
