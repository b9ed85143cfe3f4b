// Timing frames drawn as the game draws them, for the renderer's benchmarks.
#pragma once

#include "platform/render/Viewer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdint>

inline double Milliseconds(std::uint64_t ticks) {
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Renders and shows one frame; glFinish makes the driver's real work count. Returns milliseconds.
inline double DrawTimedFrame(render::Viewer& viewer, const scene::Node& root) {
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    viewer.Render(root);
    viewer.Swap();
    glFinish();
    return Milliseconds(SDL_GetPerformanceCounter() - t0);
}
