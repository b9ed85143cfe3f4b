// The owning GL handles, by the names the renderer uses; they live with the window layer, whose
// offscreen frame needs them too.
#pragma once

#include "platform/app/GlObjects.h"

namespace render {

using app::GlBuffer;
using app::GlFragmentShader;
using app::GlFramebuffer;
using app::GlHandle;
using app::GlProgram;
using app::GlRenderbuffer;
using app::GlSampler;
using app::GlTexture;
using app::GlVertexArray;
using app::GlVertexShader;

}  // namespace render
