// The multisampled frame the window is drawn into. The window's own buffer stays single-sampled:
// on Mesa's software driver a multisampled window costs about 0.2 s more at start-up than an
// offscreen one, and the resolve costs the same either way.
#pragma once

#include "platform/app/GlObjects.h"

namespace app {

class DrawBuffer {
public:
    // Makes (or remakes, when the size changed) colour and 24-bit depth storage with `samples`
    // samples per pixel and binds it for drawing. Returns false when the driver refuses it.
    [[nodiscard]] bool Prepare(int width, int height, int samples);
    // Copies the finished picture into the window's back buffer (resolving the samples) and
    // binds this buffer again for the next drawing.
    void ResolveToWindow() const;
    [[nodiscard]] int Samples() const { return samples_; }

private:
    void Release();

    GlFramebuffer framebuffer_;
    GlRenderbuffer colour_;
    GlRenderbuffer depth_;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
};

}  // namespace app
