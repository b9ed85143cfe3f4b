// Text rendered with SDL2_ttf into plain images, for the status bar's overlay.
#pragma once

#include "platform/app/Widgets.h"
#include "platform/scene/Image.h"

#include <SDL2/SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace app {

class TextPainter {
public:
    TextPainter();  // starts SDL2_ttf; throws std::runtime_error when it cannot
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // `utf8` in the font's colour on a transparent background, anti-aliased, top row first.
    // Empty text gives an empty image. Throws std::runtime_error when the font cannot be opened.
    [[nodiscard]] scene::Image Paint(const FontStyle& font, const std::string& utf8);

private:
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    TTF_Font& FontFor(const FontStyle& font);

    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
};

}  // namespace app
