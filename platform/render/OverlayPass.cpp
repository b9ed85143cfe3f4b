/*
 * Draws flat rectangles and text textures over whatever the frame buffer already holds, all
 * through one shader program that needs no vertex data. Draw and Tint each wrap their work in
 * Begin and End; Fill and Blit set only uniforms and a texture, so they depend on the state Begin
 * leaves. Text goes from the painter through an upload into a cache keyed by widget, and is
 * painted again when its revision changes. With the depth test off, drawing order alone decides
 * what ends on top.
 */
#include "platform/render/OverlayPass.h"

#include "platform/render/detail/GlObjects.h"
#include "platform/render/detail/ShaderProgram.h"
#include "platform/render/detail/TextureCache.h"

#include <cstdint>
#include <unordered_map>

namespace render {

namespace {

// The four vertex numbers 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1). In an 800 x 600
// window, pixel (0,0) lands at (-1,1) in clip space and (800,600) at (1,-1), which turns y down
// into GL's y up.
constexpr const char* kVertex = R"(#version 330 core
uniform vec2 uWindow;                  // pixels
uniform vec4 uRect;                    // left, top, width, height in pixels, y down
out vec2 vTexCoord;
void main() {
    // The four corners of a triangle strip, 0..1, y down: no vertex buffer needed.
    vec2 aCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 pixel = uRect.xy + aCorner * uRect.zw;
    // Textures are uploaded bottom row first, so the top of the quad samples t = 1.
    vTexCoord = vec2(aCorner.x, 1.0 - aCorner.y);
    gl_Position = vec4(pixel.x / uWindow.x * 2.0 - 1.0, 1.0 - pixel.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

// Text ignores uColour, so its colour and its alpha for blending both come from the painted image.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform bool uTextured;
out vec4 fragColor;
void main() { fragColor = uTextured ? texture(uTexture, vTexCoord) : uColour; }
)";

}  // namespace

struct OverlayPass::TextTexture {
    std::uint64_t Revision = 0;
    GlTexture Texture;
    int Width = 0;
    int Height = 0;
};

struct OverlayPass::State {
    GlProgram program;
    GLint window = -1;
    GLint rect = -1;
    GLint colour = -1;
    GLint textured = -1;
    GlVertexArray vao;  // empty: the core profile wants one bound to draw
    // The key is only compared as an address and never read through.
    std::unordered_map<const void*, TextTexture> texts;  // by the widget that shows the text
};

OverlayPass::OverlayPass(app::TextPainter& painter)
    : painter_(&painter),
      state_(std::make_unique<State>(State{.program = LinkProgram("overlay program", kVertex, kFragment),
                                           .vao = GlVertexArray::Create(),
                                           .texts = {}})) {
    State& s = *state_;
    s.window = glGetUniformLocation(s.program.Id(), "uWindow");
    s.rect = glGetUniformLocation(s.program.Id(), "uRect");
    s.colour = glGetUniformLocation(s.program.Id(), "uColour");
    s.textured = glGetUniformLocation(s.program.Id(), "uTextured");
    // glUniform1i acts on the program in use, so it must be bound first. Unit 0 matches the unit
    // Begin makes active.
    glUseProgram(s.program.Id());
    glUniform1i(glGetUniformLocation(s.program.Id(), "uTexture"), 0);
}

// Defined here, where State is complete, because unique_ptr cannot delete the type the header only
// declares.
OverlayPass::~OverlayPass() = default;

void OverlayPass::Draw(const app::Panel& panel, int width, int height, int pixelsWide, int pixelsHigh) {
    if (!Begin(width, height, pixelsWide, pixelsHigh)) return;
    DrawPanel(panel);
    End();
}

void OverlayPass::Tint(const app::Rect& area, app::Colour colour, float opacity, int width, int height, int pixelsWide,
                       int pixelsHigh) {
    if (!Begin(width, height, pixelsWide, pixelsHigh)) return;
    Fill(area, colour, opacity);
    End();
}

// Refuses an empty size before touching any GL state, so a caller that gets false must skip End. A
// zero width or height would also divide by zero in the vertex program.
bool OverlayPass::Begin(int width, int height, int pixelsWide, int pixelsHigh) {
    if (width <= 0 || height <= 0 || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    // The viewport takes drawable pixels while uWindow takes layout pixels: a layout of 800 x 600
    // on 1600 x 1200 makes each layout pixel cover 2 x 2.
    glViewport(0, 0, pixelsWide, pixelsHigh);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(state_->program.Id());
    glUniform2f(state_->window, static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(state_->vao.Id());
    glActiveTexture(GL_TEXTURE0);
    return true;
}

void OverlayPass::End() {
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// An invisible panel hides its children and labels too. Child panels are placed by their own
// Bounds, while labels are offset from this panel's corner.
void OverlayPass::DrawPanel(const app::Panel& panel) {
    if (!panel.Visible) return;
    const app::Rect& r = panel.Bounds();
    Fill(r, panel.Color);
    for (int i = 0; i < panel.BevelWidth; ++i) {
        // Each ring lies one pixel further in: a 100 x 20 panel gives 100 x 20, then 98 x 18.
        const app::Rect ring{r.Left + i, r.Top + i, r.Width - 2 * i, r.Height - 2 * i};
        Fill({ring.Left, ring.Top, ring.Width, 1}, app::clBtnHighlight);
        Fill({ring.Left, ring.Top, 1, ring.Height}, app::clBtnHighlight);
        // Drawn after the highlight, so the shadow takes the two corners they share, bottom left
        // and top right.
        Fill({ring.Left, ring.Top + ring.Height - 1, ring.Width, 1}, app::clBtnShadow);
        Fill({ring.Left + ring.Width - 1, ring.Top, 1, ring.Height}, app::clBtnShadow);
    }
    if (!panel.Text.Text().empty()) {
        const TextTexture& caption = TextureOf(&panel, panel.Text, panel.Font);
        Blit(caption, r.Left + (r.Width - caption.Width) / 2, r.Top + (r.Height - caption.Height) / 2);
    }
    for (const auto& child : panel.Panels()) DrawPanel(*child);
    for (const auto& label : panel.Labels()) {
        if (!label->Visible || label->Text.Text().empty()) continue;
        Blit(TextureOf(label.get(), label->Text, label->Font), r.Left + label->Left, r.Top + label->Top);
    }
}

const OverlayPass::TextTexture& OverlayPass::TextureOf(const void* owner, const app::Caption& text,
                                                       const app::FontStyle& font) {
    auto [entry, added] = state_->texts.try_emplace(owner);
    TextTexture& t = entry->second;
    // A new entry's revision of 0 could equal the text's, hence the test of `added`. The revision
    // is stored last, so a repaint that throws is tried again on the next draw.
    if (added || t.Revision != text.Revision() || !t.Texture) {
        const scene::Image image = painter_->Paint(font, text.Text());
        t.Texture = UploadTexture(image, scene::MinFilter::Nearest, scene::MagFilter::Nearest);
        t.Width = image.Width;
        t.Height = image.Height;
        t.Revision = text.Revision();
    }
    return t;
}

void OverlayPass::Fill(const app::Rect& rect, app::Colour colour, float opacity) {
    glUniform1i(state_->textured, 0);
    glUniform4f(state_->rect, static_cast<float>(rect.Left), static_cast<float>(rect.Top), static_cast<float>(rect.Width),
                static_cast<float>(rect.Height));
    glUniform4f(state_->colour, colour.R / 255.0f, colour.G / 255.0f, colour.B / 255.0f, opacity);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// The quad takes the image's own size, one texel per layout pixel, which suits the nearest
// filtering.
void OverlayPass::Blit(const TextTexture& text, int left, int top) {
    if (text.Width <= 0 || text.Height <= 0) return;
    glUniform1i(state_->textured, 1);
    glBindTexture(GL_TEXTURE_2D, text.Texture.Id());
    glUniform4f(state_->rect, static_cast<float>(left), static_cast<float>(top), static_cast<float>(text.Width),
                static_cast<float>(text.Height));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace render
