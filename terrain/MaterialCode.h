// The look code at the start of a model material's name: the letter 'a', a digit for the
// blending, a digit for the texture mode, then any name ("a12grass": opaque, lit texture). The
// data generator writes names with it and the model library reads them back with it.
#pragma once

#include "platform/scene/Material.h"

#include <array>
#include <string>
#include <string_view>

inline constexpr char MaterialCodeLetter = 'a';

// One digit of the code and the mode it stands for.
template <class Mode>
struct CodeDigit {
    char Digit;
    Mode Picks;
};

inline constexpr std::array<CodeDigit<scene::BlendMode>, 7> BlendingDigits{{
    {'1', scene::BlendMode::Opaque},
    {'2', scene::BlendMode::Transparency},
    {'3', scene::BlendMode::Additive},
    {'4', scene::BlendMode::AlphaTest50},
    {'5', scene::BlendMode::AlphaTest100},
    {'6', scene::BlendMode::Modulate},
    {'7', scene::BlendMode::Custom},
}};

inline constexpr std::array<CodeDigit<scene::TexMode>, 5> TextureDigits{{
    {'1', scene::TexMode::Decal},
    {'2', scene::TexMode::Modulate},
    {'3', scene::TexMode::Blend},
    {'4', scene::TexMode::Replace},
    {'5', scene::TexMode::Add},
}};

// The mode `code` stands for in `digits`, or `otherwise` for any other character.
template <class Mode, std::size_t N>
[[nodiscard]] constexpr Mode ModeOfDigit(const std::array<CodeDigit<Mode>, N>& digits, char code, Mode otherwise) {
    for (const CodeDigit<Mode>& d : digits) {
        if (d.Digit == code) return d.Picks;
    }
    return otherwise;
}

// The digit for `mode` in `digits` (every mode has one).
template <class Mode, std::size_t N>
[[nodiscard]] constexpr char DigitOfMode(const std::array<CodeDigit<Mode>, N>& digits, Mode mode) {
    for (const CodeDigit<Mode>& d : digits) {
        if (d.Picks == mode) return d.Digit;
    }
    return '\0';
}

// The blending a code character picks; any other character (or '\0' for none) picks Custom.
[[nodiscard]] constexpr scene::BlendMode BlendingFromCode(char code) {
    return ModeOfDigit(BlendingDigits, code, scene::BlendMode::Custom);
}

// The texture mode a code character picks; any other character (or '\0' for none) picks Replace.
[[nodiscard]] constexpr scene::TexMode TextureModeFromCode(char code) {
    return ModeOfDigit(TextureDigits, code, scene::TexMode::Replace);
}

struct MaterialCode {
    scene::BlendMode Blending;
    scene::TexMode Texture;
};

// `name` with the code for `code` in front of it.
[[nodiscard]] inline std::string CodedMaterialName(MaterialCode code, std::string_view name) {
    std::string coded{MaterialCodeLetter, DigitOfMode(BlendingDigits, code.Blending),
                      DigitOfMode(TextureDigits, code.Texture)};
    return coded += name;
}
