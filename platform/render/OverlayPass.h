// Draws the status bar's panels and labels over the finished frame: bevels and faces as flat
// quads, text as textures painted by SDL2_ttf, all in window pixels.
#pragma once

#include "platform/app/TextPainter.h"
#include "platform/app/Widgets.h"

#include <memory>

namespace render {

class OverlayPass {
public:
    // GL must be current. The painter is observed and must outlive the pass.
    explicit OverlayPass(app::TextPainter& painter);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // Draws `panel` where its last layout put it, with its child panels and visible labels, over
    // a window `width` x `height` pixels. A caption is painted and uploaded again only when it
    // has changed since the last draw.
    void Draw(const app::Panel& panel, int width, int height) { Draw(panel, width, height, width, height); }
    // The same on a high-density screen: the layout's `width` x `height` stretched over the
    // drawable's `pixelsWide` x `pixelsHigh`.
    void Draw(const app::Panel& panel, int width, int height, int pixelsWide, int pixelsHigh);
    // Darkens `area` of the finished frame: black over it at `opacity` (0 nothing, 1 black).
    void Shade(const app::Rect& area, float opacity, int width, int height) {
        Shade(area, opacity, width, height, width, height);
    }
    void Shade(const app::Rect& area, float opacity, int width, int height, int pixelsWide, int pixelsHigh) {
        Tint(area, app::clBlack, opacity, width, height, pixelsWide, pixelsHigh);
    }
    // `colour` over `area` at `opacity`, as Shade.
    void Tint(const app::Rect& area, app::Colour colour, float opacity, int width, int height, int pixelsWide,
              int pixelsHigh);

private:
    struct TextTexture;  // a caption painted into a texture
    // The program, its uniforms and the painted captions (GL objects, detail/).
    struct State;

    // The state both draws share (no depth, alpha blending) for a layout `width` x `height` drawn
    // over `pixelsWide` x `pixelsHigh` pixels; false when there is nothing to draw on.
    [[nodiscard]] bool Begin(int width, int height, int pixelsWide, int pixelsHigh);
    void End();
    void DrawPanel(const app::Panel& panel);
    const TextTexture& TextureOf(const void* owner, const app::Caption& text, const app::FontStyle& font);
    void Fill(const app::Rect& rect, app::Colour colour, float opacity = 1.0f);
    void Blit(const TextTexture& text, int left, int top);

    app::TextPainter* painter_;
    std::unique_ptr<State> state_;
};

}  // namespace render
