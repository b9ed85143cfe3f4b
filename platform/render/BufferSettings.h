// What the viewer's frame buffer is set to: fog, ambient light, background.
#pragma once

#include <glm/glm.hpp>

namespace render {

struct BufferSettings {
    // Linear fog by the distance from the eye (eye-radial): full colour up to FogStart, fog
    // colour from FogEnd on.
    bool FogEnable = false;
    glm::vec4 FogColor{0.0f, 0.0f, 0.0f, 1.0f};
    float FogStart = 10.0f;
    float FogEnd = 1000.0f;
    // Lights every lit surface as its ambient colour times this, besides the scene's lights.
    glm::vec4 AmbientColor{0.2f, 0.2f, 0.2f, 1.0f};
    glm::vec4 BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The rest of the window is drawn over every frame (the status bar), so the clear may take the
    // whole frame: on the software driver that is the fast clear, a clear of a part is not.
    bool ClearWholeFrame = false;
};

// A rectangle of the window in pixels, origin at the bottom left (as GL counts).
struct Viewport {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    // Drawn pixels per pixel of the window, each way: below 1 the view is drawn small and
    // stretched over the window later; the camera's field of view and the flares' sizes keep to
    // the window's pixels (Width / Scale by Height / Scale).
    float Scale = 1.0f;
};

}  // namespace render
