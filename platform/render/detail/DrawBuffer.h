// The multisampled frame a window's picture is drawn into. The window's own buffer stays
// single-sampled: on Mesa's software driver a multisampled window costs about 0.2 s more at
// start-up than an offscreen one, and the resolve costs the same either way.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/app/GlWindow.h"
#include "platform/render/BufferSettings.h"
#include "platform/render/detail/GlObjects.h"

namespace render {

class DrawBuffer {
public:
    // Binds the frame for drawing, with the samples the window's options ask for. The window
    // (and its context) must outlive it.
    explicit DrawBuffer(const app::GlWindow& window);

    // Binds the frame to draw into, remade first when the window's drawable size has changed.
    // Without samples, or where the driver refuses them, drawing goes straight to the window.
    void Bind();
    // Copies the finished picture into the window's back buffer (resolving the samples) for the
    // swap, and binds this frame again for the next drawing.
    void ResolveToWindow() const;
    // Resolves as above and binds the back buffer for reading, so that glReadPixels sees the
    // picture as it will be shown.
    void ResolveForReading() const;
    // Has the driver compile its resolve while the frame's drawing is still rasterising: sends the
    // drawing off and resolves a tiny frame of the same format into the window's corner, which the
    // frame's own resolve covers. For the end of the first frame; the frame stays bound.
    void WarmResolve() const;
    // For a view drawn small: resolves the samples of `drawn` (a corner of this frame) and
    // stretches them with filtering over `shown` of the window's back buffer, which stays bound,
    // so that what is drawn next (the status bar) goes there at the window's own pixels.
    void ResolveStretched(const Viewport& drawn, const Viewport& shown);
    // The samples per pixel the drawing really gets (0 when it goes straight to the window).
    [[nodiscard]] int Samples() const { return samples_; }

private:
    // Makes (or remakes, when the size changed) colour and 24-bit depth storage with `samples`
    // samples per pixel and binds it for drawing. Returns false when the driver refuses it.
    [[nodiscard]] bool Prepare(int width, int height, int samples);
    void Release();

    const app::GlWindow* window_;
    GlFramebuffer framebuffer_;
    GlRenderbuffer colour_;
    GlRenderbuffer depth_;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    // The resolved small view, before it is stretched (a blit cannot resolve and scale at once).
    GlFramebuffer resolved_;
    GlRenderbuffer resolvedColour_;
    int resolvedWidth_ = 0;
    int resolvedHeight_ = 0;
};

}  // namespace render
