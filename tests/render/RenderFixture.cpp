/*
 * Builds the window, the frame and the small meshes and materials that the renderer's tests draw,
 * and reads the result back. SetUp makes the window first, as the draw buffer is made from it.
 * Draw renders through camera_ and copies the frame into frame_; Pixel reads only that copy, so it
 * keeps showing the last capture until the next one.
 */
#include "tests/render/RenderFixture.h"

#include "platform/render/detail/FrameCapture.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace rendertest {

std::shared_ptr<const scene::Image> TwoToneImage(const Rgba& top, const Rgba& bottomRow, int size) {
    auto image = std::make_shared<scene::Image>();
    image->Width = size;
    image->Height = size;
    image->Pixels.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top, so the last row is the lowest. With size 1 the single row takes
            // bottomRow.
            const Rgba& c = y == size - 1 ? bottomRow : top;
            for (int k = 0; k < 4; ++k) image->At(x, y)[k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
        }
    }
    return image;
}

std::shared_ptr<const scene::Image> SolidImage(const Rgba& colour, int size) { return TwoToneImage(colour, colour, size); }

void MakeQuad(scene::FreeForm& mesh, const std::string& material, float half) {
    scene::MeshObject quad;
    quad.Name = "quad";
    quad.Vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    quad.Normals.assign(4, {0, 0, 1});
    quad.TexCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles sharing the diagonal 0-2, both counter-clockwise seen from +Z, to agree with
    // the normals.
    quad.FaceGroups.push_back({material, {0, 1, 2, 0, 2, 3}});
    mesh.MeshObjects = {quad};
}

void RenderTest::SetUp() {
    try {
        window_ = std::make_unique<app::GlWindow>(app::WindowOptions{.Title = "render test", .Width = kSize, .Height = kSize,
                                                                     .Hidden = true, .Samples = 4});
        drawBuffer_ = std::make_unique<render::DrawBuffer>(*window_);
        renderer_ = std::make_unique<render::Renderer>();
    } catch (const std::exception& e) {
        // FAIL returns from SetUp here, leaving camera_ null; googletest then doesn't run the
        // test's body.
        FAIL() << "the renderer's tests need an OpenGL 3.3 core context (run them under "
                  "xvfb-run with Mesa's llvmpipe): "
               << e.what();
    }
    buffer_.BackgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    buffer_.AmbientColor = {0.0f, 0.0f, 0.0f, 1.0f};
    camera_ = &AddCamera(root_);
}

scene::Camera& RenderTest::AddCamera(scene::Node& parent) {
    scene::Camera& camera = parent.Add<scene::Camera>();
    camera.DepthOfView = 1000;
    // pi / 6 is half of the 60-degree view; with kSize 128 this gives about 14.66.
    camera.FocalLength = static_cast<float>(25.4 * kSize / (384.0 * std::tan(std::numbers::pi / 6)));
    return camera;
}

scene::LibMaterial& RenderTest::AddFlat(const std::string& name, const Rgba& colour) {
    scene::LibMaterial& m = library_.SetTextureMaterial(name, SolidImage(colour), name + ".png");
    m.Texture.TextureMode = scene::TexMode::Replace;
    return m;
}

void RenderTest::Draw(const scene::Node& root) {
    ASSERT_TRUE(renderer_) << "no renderer";
    const render::Viewport all{0, 0, kSize, kSize};
    renderer_->Render(root, *camera_, all, buffer_);
    frame_ = render::CaptureViewport(*drawBuffer_, all);
    // Checked after the capture, so it covers errors of both calls. A failed ASSERT leaves only
    // Draw: the calling test goes on.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

Rgba RenderTest::Pixel(int x, int y) const {
    const std::uint8_t* p = frame_.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
    // Alpha is left out of the comparison. The tolerance is inclusive: with 3, 252 passes for 255
    // and 251 doesn't.
    for (std::size_t k = 0; k < 3; ++k) {
        if (std::abs(actual[k] - expected[k]) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << actual[0] << ", " << actual[1] << ", " << actual[2]
                                                 << ") is not (" << expected[0] << ", " << expected[1] << ", "
                                                 << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
