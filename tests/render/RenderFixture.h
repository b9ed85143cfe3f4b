// A hidden GL window and hand-built scenes for the renderer's tests: quads of one material, solid
// images, and a pixel reader.
#pragma once

#include "platform/app/GlWindow.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/DrawBuffer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/DummyCube.h"
#include "platform/scene/FreeForm.h"
#include "platform/scene/MaterialLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace rendertest {

inline constexpr int kSize = 128;  // the window is kSize x kSize pixels

using Rgba = std::array<int, 4>;

// An image of one colour; with `bottom`, the lowest row has that colour instead.
[[nodiscard]] std::shared_ptr<const scene::Image> SolidImage(const Rgba& colour, int size = 4);
[[nodiscard]] std::shared_ptr<const scene::Image> TwoToneImage(const Rgba& top, const Rgba& bottomRow, int size = 8);

// A square of side 2 * half in its node's XY plane, facing +Z, textured 0..1, of one material.
void MakeQuad(scene::FreeForm& mesh, const std::string& material, float half);

// Fails the test (not skips it) when no GL 3.3 core context can be made.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Draws `root` through `camera` into the whole window and reads the pixel at (x, y), y down.
    void Draw(const scene::Node& root);
    [[nodiscard]] Rgba Pixel(int x, int y) const;

    // A camera at the origin looking along -Z with a 60-degree view, far plane 1000.
    scene::Camera& AddCamera(scene::Node& parent);
    // A material of `colour` that shows as exactly that colour: unlit texture (Replace).
    scene::LibMaterial& AddFlat(const std::string& name, const Rgba& colour);

    std::unique_ptr<app::GlWindow> window_;
    std::unique_ptr<render::DrawBuffer> drawBuffer_;  // the window's multisampled frame, bound
    std::unique_ptr<render::Renderer> renderer_;
    scene::MaterialLibrary library_;
    scene::DummyCube root_;
    scene::Camera* camera_ = nullptr;
    render::BufferSettings buffer_;
    scene::Image frame_;
};

// Each channel within `tolerance` of the expected value (8-bit rounding, multisampling).
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 3);

}  // namespace rendertest
