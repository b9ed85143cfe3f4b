// How each material blending mode sets the GL pipeline, as plain data.
#pragma once

#include "platform/render/detail/RenderDetail.h"

#include "platform/scene/Material.h"

#include <epoxy/gl.h>

namespace render {

struct BlendState {
    bool Blend = false;
    GLenum Source = GL_ONE;
    GLenum Destination = GL_ZERO;
    bool DepthWrite = true;
    float AlphaRef = 0.0f;   // fragments with less alpha are dropped; 0 drops none
    bool Translucent = false;  // drawn after every opaque surface
    bool FogToBlack = false;   // additive light must fade out, not towards the fog colour
};

[[nodiscard]] constexpr BlendState BlendStateOf(scene::BlendMode mode) {
    using scene::BlendMode;
    switch (mode) {
        case BlendMode::Opaque: return {};
        case BlendMode::Transparency: return {true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, 0.0f, true, false};
        case BlendMode::Additive: return {true, GL_SRC_ALPHA, GL_ONE, false, 0.0f, true, true};
        case BlendMode::AlphaTest50: return {false, GL_ONE, GL_ZERO, true, 0.5f, false, false};
        case BlendMode::AlphaTest100: return {false, GL_ONE, GL_ZERO, true, 1.0f, false, false};
        case BlendMode::Modulate: return {true, GL_DST_COLOR, GL_ZERO, false, 0.0f, true, false};
        case BlendMode::Custom: return {true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, true, 0.0f, true, false};
    }
    return {};
}

}  // namespace render
