// Finding a font file for a family name through fontconfig.
#pragma once

#include <string>

namespace app {

struct FontFile {
    std::string Path;
    bool Bold = false;  // the file's own weight is bold (otherwise bold must be synthesised)
};

// The closest installed font to `family` in the weight asked for. The classic bitmap face
// "MS Sans Serif" is looked up as "Liberation Sans", whose widths are close to it; "Arial" finds
// Liberation Sans through fontconfig's metric aliases. Throws std::runtime_error when fontconfig
// finds nothing.
[[nodiscard]] FontFile FindFontFile(const std::string& family, bool bold);

}  // namespace app
