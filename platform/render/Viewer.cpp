/*
 * Ties a window, its draw buffer and the renderer into a frame loop: Render draws into the buffer,
 * Swap resolves it to the window and shows it. Capture reads the draw buffer, not the window.
 * Frames are counted per Render call, whether or not a Swap follows.
 */
#include "platform/render/Viewer.h"

#include "platform/render/detail/DrawBuffer.h"
#include "platform/render/detail/FrameCapture.h"
#include "platform/scene/Camera.h"

namespace render {

Viewer::Viewer(app::GlWindow& window)
    : window_(&window),
      drawBuffer_(std::make_unique<DrawBuffer>(window)),
      renderer_(std::make_unique<render::Renderer>()),
      pacer_(app::RefreshRateOf(window.Handle())),
      vsync_(window.SetSwapInterval(1)),
      resetTicks_(SDL_GetPerformanceCounter()) {}

Viewer::~Viewer() = default;

// Area counts only if both sides are positive; otherwise the whole drawable is used, in pixels.
Viewport Viewer::CurrentArea() const {
    if (Area.Width > 0 && Area.Height > 0) return Area;
    return {0, 0, window_->DrawableWidth(), window_->DrawableHeight()};
}

void Viewer::Render(const scene::Node& root, double between) {
    drawBuffer_->Bind();
    const Viewport area = CurrentArea();
    if (Camera != nullptr) {
        renderer_->Render(root, *Camera, area, Buffer, between);
        // Done once, after the first frame drawn through a camera.
        if (!resolveWarmed_) {
            resolveWarmed_ = true;
            drawBuffer_->WarmResolve();
        }
    } else {
        glViewport(area.X, area.Y, area.Width, area.Height);
        glClearColor(Buffer.BackgroundColor.r, Buffer.BackgroundColor.g, Buffer.BackgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ++frames_;
}

void Viewer::Swap() {
    drawBuffer_->ResolveToWindow();
    window_->Swap();
    // The pacer steps in only when the swap itself does not wait for the display.
    if (pacing_ && !vsync_) pacer_.Wait();
}

void Viewer::SetPacing(bool on) {
    pacing_ = on;
    // Switching the interval to 0 can succeed too, so without "&& on" that success would pass for
    // vsync.
    vsync_ = window_->SetSwapInterval(on ? 1 : 0) && on;
}

// The average since the last reset: 120 frames in 2 seconds give 60. It is 0 while no time has
// passed.
double Viewer::FramesPerSecond() const {
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - resetTicks_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return seconds > 0.0 ? static_cast<double>(frames_ - framesAtReset_) / seconds : 0.0;
}

void Viewer::ResetPerformanceMonitor() {
    framesAtReset_ = frames_;
    resetTicks_ = SDL_GetPerformanceCounter();
}

scene::Image Viewer::Capture() { return CaptureViewport(*drawBuffer_, CurrentArea()); }

}  // namespace render
