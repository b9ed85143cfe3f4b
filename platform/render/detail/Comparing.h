// Other ways of drawing the picture, for the benchmarks, tests and tools that compare them with
// the game's (docs/performance.md has their figures). Off, the renderer draws as the game does.
#pragma once

#include "platform/render/detail/RenderDetail.h"

namespace render {

class Renderer;

struct Comparing {
    // Fog per fragment, as it was drawn before (the fixed pipeline the viewer's settings describe
    // computes it per vertex and interpolates it).
    bool FragmentFog = false;
    // With Renderer::BackFaceCulling off: all back faces of the static meshes are drawn before
    // their front faces, so that no back face wins a depth tie with a front face. This picture
    // differs from the culled one only where a back face shows with no front face over it.
    bool BacksFirst = false;
    // The opaque instances of all meshes near to far (a draw per run of one mesh). It shades about
    // 8 % fewer samples but is no faster on llvmpipe, and a few samples where two meshes meet at
    // the same depth change (the later mesh wins the tie).
    bool InterleavedOrder = false;
    // The sky sampled with its images' mipmaps, as it was. Without, pixels change only where a sky
    // image is shrunk (a few, by a level or two; docs/performance.md).
    bool SkyMipmaps = false;
    // The colour cleared to the background even where a sky box paints every pixel the surfaces
    // leave. Without, such a box is closed (a face it names none is drawn in the background
    // colour) and only the depth is cleared: the picture is the same.
    bool ClearColourUnderSky = false;
};

// `renderer`'s switches, to set before a frame.
[[nodiscard]] Comparing& ComparingOf(Renderer& renderer);

}  // namespace render
