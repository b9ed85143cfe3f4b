// The game's sounds in Data/Sound/: one mono 16-bit WAV file per sound of TSound, synthesised from
// noise, filters and envelopes.
#pragma once

#include "creatures/u_Sounds.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct SoundRecipe {
    TSound Sound;
    float Seconds;  // length
    float Peak;     // largest sample, share of full scale
};

// In the order of TSound. Loops are whole cycles that lead from their last sample into the first.
inline constexpr std::array<SoundRecipe, SoundCount> kSoundRecipes = {{
    {TSound::DinoWalkStep, 0.45f, 0.9f},
    {TSound::DinoRunStep, 0.35f, 0.9f},
    {TSound::Roar, 1.6f, 0.95f},
    {TSound::Snap, 0.25f, 0.9f},
    {TSound::HeroStep, 0.18f, 0.8f},
    {TSound::Landing, 0.4f, 0.9f},
    {TSound::Crunch, 0.3f, 0.8f},
    {TSound::Water, 3.0f, 0.6f},
    {TSound::Heartbeat, 0.8f, 0.9f},
    {TSound::Wind, 6.0f, 0.5f},
}};

// The samples of one sound at synth::kRate.
[[nodiscard]] std::vector<std::int16_t> MakeSound(TSound sound);

// Writes every sound into `soundFolder`, created when missing. Throws naming what failed.
void GenerateSoundData(const std::string& soundFolder);

}  // namespace datagen
