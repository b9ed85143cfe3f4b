// What resolving the 4x samples costs the first time in a process, which is what the game's first
// swap pays: the driver's blit (glBlitFramebuffer, as the game's offscreen frame resolves) against
// a program of our own that averages the four samples (texelFetch on a multisampled texture).
// Run each mode in a fresh process with a filled shader cache (MESA_SHADER_CACHE_DIR) to see what
// a warm start pays; `compare` resolves both ways and counts the bytes that differ.
//   xvfb-run -a -s "-screen 0 1280x1024x24" bench/grallow_resolve_start_bench blit|shader|compare
#include "platform/app/GlWindow.h"
#include "platform/render/detail/GlObjects.h"
#include "platform/render/detail/ShaderProgram.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Draws one triangle into a multisampled target, then brings it down to single samples by blit or
// by shader, so both routes start from the same picture. The timing modes resolve twice into the
// window's own frame buffer and print both times; `compare` resolves into two plain targets and
// reads them back. The GL calls lean on state left bound by earlier ones, so the order in main
// matters.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSamples = 4;

constexpr const char* kTriangleVertex = R"(#version 330 core
const vec2 kCorners[3] = vec2[3](vec2(-0.9, -0.8), vec2(0.95, -0.3), vec2(-0.2, 0.9));
out vec3 vColour;
void main() {
    vColour = vec3(gl_VertexID == 0, gl_VertexID == 1, gl_VertexID == 2);
    gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0);
}
)";
constexpr const char* kTriangleFragment = R"(#version 330 core
in vec3 vColour;
out vec4 oColour;
void main() { oColour = vec4(vColour, 1.0); }
)";
constexpr const char* kResolveVertex = R"(#version 330 core
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0); }
)";
// The four fetches and the 0.25 are written out for kSamples = 4 and must change with it. Fetching
// at gl_FragCoord takes the same pixel of the source, so both frames must have the same size.
constexpr const char* kResolveFragment = R"(#version 330 core
uniform sampler2DMS uSamples;
out vec4 oColour;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    oColour = (texelFetch(uSamples, p, 0) + texelFetch(uSamples, p, 1) + texelFetch(uSamples, p, 2) +
               texelFetch(uSamples, p, 3)) * 0.25;
}
)";

// Takes a difference of two performance counter readings; at a frequency of 1,000,000,000, for
// example, 2,500,000 ticks give 2.5 ms.
double Milliseconds(std::uint64_t ticks) {
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// A frame buffer of one colour texture, multisampled or not.
struct Target {
    render::GlTexture Colour = render::GlTexture::Create();
    render::GlFramebuffer Frame = render::GlFramebuffer::Create();
    // Zero samples makes a plain texture, which glReadPixels can read once resolved into. The
    // constructor leaves its own frame buffer bound for drawing.
    explicit Target(int samples) {
        const GLenum kind = samples > 0 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
        glBindTexture(kind, Colour.Id());
        if (samples > 0) {
            glTexImage2DMultisample(kind, samples, GL_RGBA8, kWidth, kHeight, GL_TRUE);
        } else {
            glTexImage2D(kind, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, Frame.Id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, Colour.Id(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("the " + std::to_string(samples) + "-sample frame buffer is not complete");
        }
    }
};

// A blit out of a multisampled frame resolves it, provided the two rectangles are equal in size.
// Passing 0 as `to` means the window's frame buffer.
void BlitResolve(const Target& from, GLuint to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Frame.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void ShaderResolve(const Target& from, GLuint to, const render::GlProgram& program) {
    glBindFramebuffer(GL_FRAMEBUFFER, to);
    glUseProgram(program.Id());
    // uSamples is never set, so it keeps its initial value 0 and reads texture unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, from.Colour.Id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Expects a single-sampled frame. At four bytes a pixel the result is 800 * 600 * 4 = 1,920,000
// bytes, and rows need no padding under GL's default pack alignment.
std::vector<unsigned char> Read(GLuint frame) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "blit";
    try {
        app::GlWindow window({.Title = "grallow resolve bench", .Width = kWidth, .Height = kHeight,
                              .Hidden = true, .Samples = 0});
        // The core profile refuses to draw without a bound vertex array, even though the shaders
        // take no attributes.
        render::GlVertexArray vao = render::GlVertexArray::Create();
        glBindVertexArray(vao.Id());
        // Its frame buffer stays bound, which is why the triangle below lands in it without
        // another bind.
        const Target samples(kSamples);
        {
            const render::GlProgram triangle = render::LinkProgram("triangle", kTriangleVertex, kTriangleFragment);
            glUseProgram(triangle.Id());
            glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            // Waits for the drawing to end, so that its cost does not run into the first timed
            // resolve.
            glFinish();
        }
        if (mode == "compare") {
            const Target blitted(0), shaded(0);
            const render::GlProgram resolve = render::LinkProgram("resolve", kResolveVertex, kResolveFragment);
            BlitResolve(samples, blitted.Frame.Id());
            ShaderResolve(samples, shaded.Frame.Id(), resolve);
            const std::vector<unsigned char> a = Read(blitted.Frame.Id()), b = Read(shaded.Frame.Id());
            std::size_t differing = 0, largest = 0;
            for (std::size_t i = 0; i < a.size(); ++i) {
                // Subtracts the smaller byte from the larger, since a negative difference would
                // wrap to a huge std::size_t; 127 against 128 counts as 1.
                const std::size_t d = a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
                differing += d != 0 ? 1 : 0;
                largest = std::max(largest, d);
            }
            std::printf("bytes differing between the blit and the shader resolve: %zu of %zu (largest %zu)\n", differing,
                        a.size(), largest);
            return 0;
        }
        const std::uint64_t t0 = SDL_GetPerformanceCounter();
        // The first shader figure includes linking the program as well as drawing with it. Any
        // mode other than `shader` or `compare` takes the blit.
        if (mode == "shader") {
            const render::GlProgram resolve = render::LinkProgram("resolve", kResolveVertex, kResolveFragment);
            ShaderResolve(samples, 0, resolve);
            glFinish();
        } else {
            BlitResolve(samples, 0);
            glFinish();
        }
        const std::uint64_t t1 = SDL_GetPerformanceCounter();
        // The second resolve: what every later frame pays.
        const render::GlProgram again = render::LinkProgram("resolve", kResolveVertex, kResolveFragment);
        // Read after `again` is linked, so the second figure holds only the resolve and its
        // glFinish.
        const std::uint64_t t2 = SDL_GetPerformanceCounter();
        if (mode == "shader") {
            ShaderResolve(samples, 0, again);
        } else {
            BlitResolve(samples, 0);
        }
        glFinish();
        const std::uint64_t t3 = SDL_GetPerformanceCounter();
        std::printf("%s resolve: first %.1f ms, next %.2f ms\n", mode.c_str(), Milliseconds(t1 - t0), Milliseconds(t3 - t2));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grallow_resolve_start_bench: %s\n", e.what());
        return 1;
    }
}
