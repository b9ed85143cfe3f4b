// The game's viewer: renders the scene through its camera into the window (or a part of it) with
// the frame buffer's settings, counts frames and swaps at the display's pace. It owns the
// offscreen frame the picture is drawn into and resolves it before asking the window to swap.
#pragma once

#include "platform/app/FramePacer.h"
#include "platform/app/GlWindow.h"
#include "platform/render/BufferSettings.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Image.h"

#include <cstdint>
#include <memory>

namespace scene {
class Camera;
class Node;
}  // namespace scene

namespace render {

class DrawBuffer;

class Viewer {
public:
    // Asks for swap interval 1; where the driver refuses it, Swap sleeps to the display's
    // refresh rate instead (60 Hz when unknown). The window must outlive the viewer.
    explicit Viewer(app::GlWindow& window);
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    scene::Camera* Camera = nullptr;  // observed; nothing is drawn without one
    BufferSettings Buffer;
    // Where in the window to draw; a zero width or height means the whole window.
    Viewport Area;
    // The 3-D view's share of the area's pixels each way: below 1 it is drawn that much smaller,
    // with the same samples, and stretched over the area with filtering; what is drawn after
    // Render (the status bar) goes to the window at its own pixels. 1 draws as always.
    float RenderScale = 1.0f;
    // The scale chosen from the frame rate instead, to hold about 30 frames a second.
    bool AutoRenderScale = false;
    [[nodiscard]] float CurrentRenderScale() const;

    // Draws `root` (nothing but the background without a camera) and counts the frame; `between`
    // as Renderer::Render takes it.
    void Render(const scene::Node& root, double between = 1.0);
    // Resolves the frame into the window and shows it, waiting for the display (vertical sync or
    // paced sleep) unless pacing is off.
    void Swap();
    // Off for benchmarks: Swap returns at once and the swap interval is 0.
    void SetPacing(bool on);
    [[nodiscard]] bool VerticalSync() const { return vsync_; }

    [[nodiscard]] std::uint64_t FrameCount() const { return frames_; }
    // Frames rendered per second since the last reset (0 before any time has passed).
    [[nodiscard]] double FramesPerSecond() const;
    void ResetPerformanceMonitor();

    // The current frame's pixels (call after Render, before Swap), top row first.
    [[nodiscard]] scene::Image Capture();
    [[nodiscard]] Viewport CurrentArea() const;
    [[nodiscard]] render::Renderer& Renderer() { return *renderer_; }

private:
    app::GlWindow* window_;
    std::unique_ptr<DrawBuffer> drawBuffer_;  // the offscreen frame
    std::unique_ptr<render::Renderer> renderer_;
    app::FramePacer pacer_;
    bool vsync_ = false;
    bool pacing_ = true;
    std::uint64_t frames_ = 0;
    bool resolveWarmed_ = false;  // the driver's resolve compiled early, in the first frame
    bool stretched_ = false;      // this frame's view is already in the window, stretched
    render::AutoRenderScale autoScale_;
    std::uint64_t lastSwapTicks_ = 0;
    std::uint64_t framesAtReset_ = 0;
    std::uint64_t resetTicks_ = 0;
};

}  // namespace render
