/*
 * Times a frame that clears and swaps a window and draws nothing. The constructor opens the window
 * and its context and throws when the driver grants another sample count than asked. Frame then
 * switches to that context, times its work and switches back. Both hold a KeepCurrent local for
 * this, so the earlier context also returns when the constructor throws.
 */
#include "bench/FloorWindow.h"

#include "bench/FrameTiming.h"
#include "platform/app/GlWindow.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace bench {

namespace {

// Makes the context that was current when it was made current again when it goes.
class KeepCurrent {
public:
    KeepCurrent() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
    ~KeepCurrent() {
        // With no window current beforehand nothing is restored, and the context made current
        // since stays so.
        if (window_ != nullptr) SDL_GL_MakeCurrent(window_, context_);
    }
    KeepCurrent(const KeepCurrent&) = delete;
    KeepCurrent& operator=(const KeepCurrent&) = delete;

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

FloorWindow::FloorWindow(int width, int height, int samples) {
    const KeepCurrent keep;
    app::RequestGlAttributes(samples);
    window_.reset(SDL_CreateWindow("grallow floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (!window_) throw std::runtime_error(std::string("floor window: ") + SDL_GetError());
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) throw std::runtime_error(std::string("floor window's context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    // With a swap interval the swap could wait for the display, and that wait would count as frame
    // time.
    SDL_GL_SetSwapInterval(0);
    GLint got = 0;
    glGetIntegerv(GL_SAMPLES, &got);
    if (got != samples) {
        throw std::runtime_error("floor window: GL_SAMPLES is " + std::to_string(got) + ", not " +
                                 std::to_string(samples));
    }
}

FloorWindow::~FloorWindow() = default;

double FloorWindow::Frame() {
    const KeepCurrent keep;
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window_.get());
    glFinish();
    // The value is computed before keep is destroyed, so switching in is timed and switching back
    // is not.
    return Milliseconds(SDL_GetPerformanceCounter() - t0);
}

}  // namespace bench
