/*
 * Owns a multisampled framebuffer with its colour and depth storage. Prepare builds or reuses it
 * and leaves it bound for drawing; ResolveToWindow then copies the picture to the window. A zero
 * name means that nothing is held, and the GL context must be current for these calls and for
 * destruction.
 */
#include "platform/app/DrawBuffer.h"

namespace app {

DrawBuffer::~DrawBuffer() { Release(); }

void DrawBuffer::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool DrawBuffer::Prepare(int width, int height, int samples) {
    // Size alone decides reuse; a changed `samples` by itself keeps the existing storage.
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    // The driver may give more samples than were asked for, so the real number is read back.
    glGetIntegerv(GL_SAMPLES, &samples_);
    width_ = width;
    height_ = height;
    return true;
}

void DrawBuffer::ResolveToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor test, so a rectangle left from drawing would let only part
    // of the picture through.
    glDisable(GL_SCISSOR_TEST);
    // Both rectangles have the same size, as GL requires when it resolves a multisampled source.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace app
