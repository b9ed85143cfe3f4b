// Owning handles for OpenGL objects: each deletes its object when it goes, and moves but never
// copies. A handle of 0 owns nothing.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include <epoxy/gl.h>

#include <utility>

namespace render {

// Owns one GL object name, with Kind supplying the calls that make and delete it. Each Kind yields
// a type of its own, so a buffer handle cannot be passed where a texture handle is expected,
// although both hold a GLuint. Since deleting calls into GL, the context must be current when a
// handle that owns something is destroyed, reset or assigned over.
template <class Kind>
class GlHandle {
public:
    GlHandle() = default;
    // Takes over a name made elsewhere, which nothing else may delete from then on.
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { Reset(); }
    // The source is left at 0, so just one of the two handles deletes the object.
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test a self-move would delete the object and leave the handle at 0.
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    // Makes a new object of this kind.
    [[nodiscard]] static GlHandle Create() { return GlHandle(Kind::Create()); }

    // Lends the name without giving up ownership, so it is good only while this handle holds it.
    [[nodiscard]] GLuint Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_ != 0) Kind::Destroy(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

struct BufferKind {
    // The name starts at 0, so if GL generates none the handle comes out empty.
    static GLuint Create() { GLuint id = 0; glGenBuffers(1, &id); return id; }
    static void Destroy(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayKind {
    static GLuint Create() { GLuint id = 0; glGenVertexArrays(1, &id); return id; }
    static void Destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct TextureKind {
    static GLuint Create() { GLuint id = 0; glGenTextures(1, &id); return id; }
    static void Destroy(GLuint id) { glDeleteTextures(1, &id); }
};
struct SamplerKind {
    static GLuint Create() { GLuint id = 0; glGenSamplers(1, &id); return id; }
    static void Destroy(GLuint id) { glDeleteSamplers(1, &id); }
};
struct ProgramKind {
    static GLuint Create() { return glCreateProgram(); }
    static void Destroy(GLuint id) { glDeleteProgram(id); }
};
struct VertexShaderKind {
    static GLuint Create() { return glCreateShader(GL_VERTEX_SHADER); }
    // A shader still attached to a program is only marked for deletion, and GL frees it once it is
    // detached.
    static void Destroy(GLuint id) { glDeleteShader(id); }
};
struct FragmentShaderKind {
    static GLuint Create() { return glCreateShader(GL_FRAGMENT_SHADER); }
    static void Destroy(GLuint id) { glDeleteShader(id); }
};
struct FramebufferKind {
    static GLuint Create() { GLuint id = 0; glGenFramebuffers(1, &id); return id; }
    static void Destroy(GLuint id) { glDeleteFramebuffers(1, &id); }
};
struct RenderbufferKind {
    static GLuint Create() { GLuint id = 0; glGenRenderbuffers(1, &id); return id; }
    static void Destroy(GLuint id) { glDeleteRenderbuffers(1, &id); }
};

using GlBuffer = GlHandle<BufferKind>;
using GlVertexArray = GlHandle<VertexArrayKind>;
using GlTexture = GlHandle<TextureKind>;
using GlSampler = GlHandle<SamplerKind>;
using GlProgram = GlHandle<ProgramKind>;
using GlVertexShader = GlHandle<VertexShaderKind>;
using GlFragmentShader = GlHandle<FragmentShaderKind>;
using GlFramebuffer = GlHandle<FramebufferKind>;
using GlRenderbuffer = GlHandle<RenderbufferKind>;

}  // namespace render
