/*
 * Draws text in three steps: FontFor finds or opens the font, SDL2_ttf renders a surface, and its
 * pixels are converted and copied into an image without row padding. Opened fonts stay cached
 * until the painter is destroyed.
 */
#include "platform/app/TextPainter.h"

#include "platform/app/detail/FontLookup.h"

#include <cstring>
#include <stdexcept>

namespace app {

namespace {

// Frees the surfaces in Paint on every way out, including a throw between rendering and
// conversion.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

TextPainter::TextPainter() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("the font renderer could not start: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
    fonts_.clear();  // every font closes before the library does
    TTF_Quit();
}

// Colour is not part of the key, so one open font serves all colours. The reference stays valid
// while the painter lives, as entries are not removed before the destructor.
TTF_Font& TextPainter::FontFor(const FontStyle& font) {
    const auto key = std::make_tuple(font.Name, font.Height, font.Bold);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return *found->second;
    const FontFile file = FindFontFile(font.Name, font.Bold);
    // At SDL2_ttf's 72 dpi a point is a pixel, so the size is the character height.
    std::unique_ptr<TTF_Font, FontDeleter> opened(TTF_OpenFont(file.Path.c_str(), font.Height));
    if (!opened) throw std::runtime_error(file.Path + ": " + TTF_GetError());
    // When only a regular file was found for a bold request, SDL2_ttf thickens the glyphs itself.
    if (font.Bold && !file.Bold) TTF_SetFontStyle(opened.get(), TTF_STYLE_BOLD);
    return *fonts_.emplace(key, std::move(opened)).first->second;
}

scene::Image TextPainter::Paint(const FontStyle& font, const std::string& utf8) {
    scene::Image image;
    // SDL2_ttf treats text of zero width as an error, so empty text returns before rendering.
    if (utf8.empty()) return image;
    const SDL_Color colour{font.Color.R, font.Color.G, font.Color.B, 255};
    const Surface drawn(TTF_RenderUTF8_Blended(&FontFor(font), utf8.c_str(), colour));
    if (!drawn) throw std::runtime_error("text \"" + utf8 + "\" could not be drawn: " + TTF_GetError());
    // RGBA32 is R, G, B, A in memory whatever the byte order, as scene::Image holds it.
    const Surface rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw std::runtime_error(std::string("text surface could not be converted: ") + SDL_GetError());
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(image.Width) * 4;
    for (int y = 0; y < image.Height; ++y) {
        // Rows are copied singly because a surface's pitch may exceed Width * 4, while the image's
        // rows follow each other directly.
        std::memcpy(&image.Pixels[static_cast<std::size_t>(y) * row], src + static_cast<std::size_t>(y) * rgba->pitch, row);
    }
    return image;
}

}  // namespace app
