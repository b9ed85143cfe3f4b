/*
 * Each frame is a Render followed by a Swap: Render draws into the offscreen frame, and Swap
 * copies the result to the window, presents it and sleeps where vertical sync is not in force. The
 * flag stretched_ links the two, since a reduced view reaches the window during Render already.
 * The time between swaps feeds the automatic scale that the next Render reads.
 */
#include "platform/render/Viewer.h"

#include "platform/render/detail/DrawBuffer.h"
#include "platform/render/detail/FrameCapture.h"
#include "platform/scene/Camera.h"

#include <algorithm>
#include <cmath>

namespace render {

Viewer::Viewer(app::GlWindow& window)
    : window_(&window),
      drawBuffer_(std::make_unique<DrawBuffer>(window)),
      renderer_(std::make_unique<render::Renderer>()),
      pacer_(app::RefreshRateOf(window.Handle())),
      vsync_(window.SetSwapInterval(1)),
      resetTicks_(SDL_GetPerformanceCounter()) {}

// Defined here, where DrawBuffer is a complete type; the header only declares it, and unique_ptr
// cannot delete it there.
Viewer::~Viewer() = default;

Viewport Viewer::CurrentArea() const {
    if (Area.Width > 0 && Area.Height > 0) return Area;
    return {0, 0, window_->DrawableWidth(), window_->DrawableHeight()};
}

float Viewer::CurrentRenderScale() const { return AutoRenderScale ? autoScale_.Scale() : RenderScale; }

void Viewer::Render(const scene::Node& root, double between) {
    drawBuffer_->Bind();
    const Viewport area = CurrentArea();
    const float scale = CurrentRenderScale();
    stretched_ = false;
    // Sizes are rounded but kept to at least one pixel: an area of 1281 by 720 at scale 0.5 is
    // drawn as 641 by 360.
    if (Camera != nullptr && scale < 1.0f) {
        // Drawn into the frame's corner, then resolved and stretched over the area at once.
        const Viewport drawn{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(area.Width) * scale))),
                             std::max(1, static_cast<int>(std::lround(static_cast<float>(area.Height) * scale))), scale};
        renderer_->Render(root, *Camera, drawn, Buffer, between);
        drawBuffer_->ResolveStretched(drawn, area);
        stretched_ = true;
    } else if (Camera != nullptr) {
        renderer_->Render(root, *Camera, area, Buffer, between);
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
    // A stretched view is already in the back buffer, and a second resolve would paint the
    // unscaled frame over it.
    if (!stretched_) drawBuffer_->ResolveToWindow();
    window_->Swap();
    if (pacing_ && !vsync_) pacer_.Wait();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (AutoRenderScale && lastSwapTicks_ != 0) {
        autoScale_.Frame(static_cast<double>(now - lastSwapTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    // Noted with automatic scaling off too, so that switching it on measures one frame and not a
    // long gap.
    lastSwapTicks_ = now;
}

void Viewer::SetPacing(bool on) {
    pacing_ = on;
    // Setting interval 0 may succeed as well, so the result counts as vertical sync only while
    // pacing is on.
    vsync_ = window_->SetSwapInterval(on ? 1 : 0) && on;
}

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
