// Owning handles of an SDL window and of a GL context made for one.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

namespace app {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct GlContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(context); }
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using GlContextPtr = std::unique_ptr<void, GlContextDeleter>;

}  // namespace app
