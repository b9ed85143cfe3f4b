// The viewer's render scale in a real window: the small view is stretched over the whole area
// with the same field of view, and what is drawn after it lands on the window's own pixels.
#include "platform/render/Viewer.h"
#include "tests/render/RenderFixture.h"

#include <vector>

namespace {

using rendertest::kSize;
using rendertest::Rgba;

class ViewerScale : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        drawBuffer_.reset();  // the viewer has a frame of its own
        viewer_ = std::make_unique<render::Viewer>(*window_);
        viewer_->SetPacing(false);
        viewer_->Camera = camera_;
        viewer_->Buffer = buffer_;
        AddFlat("wall", {250, 200, 0, 255});
        auto& quad = root_.Add<scene::FreeForm>();
        quad.MaterialLibrary = &library_;
        rendertest::MakeQuad(quad, "wall", 10);
        quad.Position = {0.0f, 0.0f, -40.0f};
    }

    // The window's back buffer after Render, rows bottom up.
    std::vector<std::uint8_t> Shown() {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static Rgba At(const std::vector<std::uint8_t>& p, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    // The first column from the left where the middle row shows the wall.
    static int WallLeft(const std::vector<std::uint8_t>& p) {
        for (int x = 0; x < kSize; ++x) {
            if (rendertest::Near(At(p, x, kSize / 2), {250, 200, 0, 255}, 40)) return x;
        }
        return -1;
    }

    std::unique_ptr<render::Viewer> viewer_;
};

TEST_F(ViewerScale, AHalfScaleViewCoversTheAreaWithTheSameFieldOfView) {
    viewer_->Render(root_);
    const std::vector<std::uint8_t> full = viewer_->Capture().Pixels;  // top row first: the wall is symmetric
    viewer_->Swap();

    viewer_->RenderScale = 0.5f;
    viewer_->Render(root_);
    const std::vector<std::uint8_t> half = Shown();
    EXPECT_TRUE(rendertest::Near(At(half, 2, 2), {0, 0, 255, 255})) << "the corner shows the background";
    EXPECT_TRUE(rendertest::Near(At(half, kSize - 3, kSize - 3), {0, 0, 255, 255}));
    EXPECT_TRUE(rendertest::Near(At(half, kSize / 2, kSize / 2), {250, 200, 0, 255}));
    const int left = WallLeft(full);
    ASSERT_GT(left, 0);
    EXPECT_NEAR(WallLeft(half), left, 2) << "the wall's edge moved: the field of view changed";
}

TEST_F(ViewerScale, WhatIsDrawnAfterASmallViewHasTheWindowsPixels) {
    viewer_->RenderScale = 0.5f;
    viewer_->Render(root_);
    // One column of the window's pixels, as the status bar's edges are drawn.
    glEnable(GL_SCISSOR_TEST);
    glScissor(kSize / 2 + 1, 0, 1, kSize);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<std::uint8_t> shown = Shown();
    EXPECT_TRUE(rendertest::Near(At(shown, kSize / 2 + 1, 10), {255, 0, 0, 255}, 0));
    EXPECT_FALSE(rendertest::Near(At(shown, kSize / 2, 10), {255, 0, 0, 255}, 60)) << "the column is one pixel wide";
    EXPECT_FALSE(rendertest::Near(At(shown, kSize / 2 + 2, 10), {255, 0, 0, 255}, 60));
}

}  // namespace
