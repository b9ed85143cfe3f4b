/*
 * Keeps a multisampled framebuffer the size of the window and moves its picture into the window's
 * back buffer by blits. Bind comes first in a frame and chooses between that framebuffer and the
 * window itself; samples_ records the choice, and at 0 the plain resolves do nothing because the
 * picture is already in place. A reduced view takes a longer way, through a single-sampled copy
 * that is kept between frames.
 */
#include "platform/render/detail/DrawBuffer.h"

namespace render {

DrawBuffer::DrawBuffer(const app::GlWindow& window) : window_(&window) { Bind(); }

void DrawBuffer::Bind() {
    const int wanted = window_->RequestedSamples();
    if (wanted > 0 && Prepare(window_->DrawableWidth(), window_->DrawableHeight(), wanted)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Zero tells the resolve methods that drawing goes to framebuffer 0, the window's own.
    samples_ = 0;
}

void DrawBuffer::Release() {
    framebuffer_.Reset();
    colour_.Reset();
    depth_.Reset();
    width_ = height_ = samples_ = 0;
}

bool DrawBuffer::Prepare(int width, int height, int samples) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
        return true;
    }
    Release();
    framebuffer_ = GlFramebuffer::Create();
    colour_ = GlRenderbuffer::Create();
    depth_ = GlRenderbuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Back to the window before the half-made objects go. Release also clears the stored size,
        // so a later Bind with samples wanted tries again from the start.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    // The driver may give more samples than were asked for, so the real count is read back from
    // the bound framebuffer.
    glGetIntegerv(GL_SAMPLES, &samples_);
    width_ = width;
    height_ = height;
    return true;
}

void DrawBuffer::ResolveToWindow() const {
    if (samples_ == 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so a rectangle left on by earlier drawing would cut the
    // copy short.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
}

// Two blits, since resolving needs source and destination of equal size. With 640 by 360 drawn and
// 1280 by 720 shown, the first copies 640 by 360 pixels one to one into resolved_, and the second
// doubles them with linear filtering.
void DrawBuffer::ResolveStretched(const Viewport& drawn, const Viewport& shown) {
    glDisable(GL_SCISSOR_TEST);
    if (!resolved_ || resolvedWidth_ != drawn.Width || resolvedHeight_ != drawn.Height) {
        resolved_ = GlFramebuffer::Create();
        resolvedColour_ = GlRenderbuffer::Create();
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColour_.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawn.Width, drawn.Height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, resolved_.Id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_.Id());
        resolvedWidth_ = drawn.Width;
        resolvedHeight_ = drawn.Height;
    }
    // Without samples the drawing went to the window itself, which cannot be stretched in place.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_ != 0 ? framebuffer_.Id() : 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.Id());
    glBlitFramebuffer(drawn.X, drawn.Y, drawn.X + drawn.Width, drawn.Y + drawn.Height, 0, 0, drawn.Width, drawn.Height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawn.Width, drawn.Height, shown.X, shown.Y, shown.X + shown.Width, shown.Y + shown.Height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // The window is now bound for reading and drawing alike; the next Bind returns to the
    // offscreen frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void DrawBuffer::ResolveForReading() const {
    if (samples_ == 0) return;
    ResolveToWindow();
    // glReadPixels fails on a multisampled framebuffer, hence the switch to the window. Only the
    // read binding changes, so drawing still goes to the offscreen frame.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// llvmpipe compiles the program of its resolve blit at the first resolve in a process and does not
// keep it in its shader cache (60 to 80 ms on 2 cores, in every start). At the first swap the
// frame is only starting to rasterise, and the compile would wait for it.
void DrawBuffer::WarmResolve() const {
    if (samples_ == 0) return;
    glFlush();
    constexpr GLsizei kSide = 3;  // not a power of two, as the window's sides are not
    const GlRenderbuffer tinyColour = GlRenderbuffer::Create();
    glBindRenderbuffer(GL_RENDERBUFFER, tinyColour.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, kSide, kSide);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const GlFramebuffer tiny = GlFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, tiny.Id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, tinyColour.Id());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Binding tiny set both targets; only the draw side moves to the window, leaving tiny as
        // the source. If tiny is incomplete the blit is skipped, and just the early compile is
        // lost.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, kSide, kSide, 0, 0, kSide, kSide, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Restores both bindings, so that later drawing lands in the frame and not in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
}

}  // namespace render
