/*
 * Turns a family name and a weight into a font file by building a fontconfig pattern, letting the
 * configuration complete it and taking the best match. The weight reported is the matched file's
 * own, not the one requested.
 */
#include "platform/app/detail/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace app {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string Substitute(const std::string& family) { return family == "MS Sans Serif" ? "Liberation Sans" : family; }

}  // namespace

FontFile FindFontFile(const std::string& family, bool bold) {
    const std::string name = Substitute(family);
    Pattern wanted(FcPatternCreate());
    if (!wanted) throw std::runtime_error("fontconfig: out of memory looking for " + family);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must run before the match: the first applies the configuration's aliases,
    // the second fills in properties still unset.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    // Points into the found pattern's storage, so the path is copied into the result while that
    // pattern lives.
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        throw std::runtime_error("no font found for \"" + family + "\" (fontconfig)");
    }
    // Stays regular if the match names no weight; demibold and heavier count as bold.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    return {reinterpret_cast<const char*>(file), weight >= FC_WEIGHT_DEMIBOLD};
}

}  // namespace app
