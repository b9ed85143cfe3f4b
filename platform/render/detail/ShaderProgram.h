// Compiling and linking GLSL programs.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/render/detail/GlObjects.h"

#include <string_view>

namespace render {

// Compiles both stages and links them. Throws std::runtime_error naming `name` and carrying the
// driver's log when a stage does not compile or the program does not link.
[[nodiscard]] GlProgram LinkProgram(std::string_view name, std::string_view vertexSource,
                                    std::string_view fragmentSource);

}  // namespace render
