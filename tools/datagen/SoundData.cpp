/*
 * Turns seeded noise and sine tones into the game's sounds and writes them as WAV files.
 * GenerateSoundData walks the recipe table; for each entry MakeSound converts the length to a
 * sample count, Synthesise picks a generator, and the float signal is faded out unless it loops,
 * then converted by ToPcm. ToPcm rescales the whole signal to the recipe's peak, so inside a
 * generator the balance between its parts matters, not the absolute level. The generators share no
 * state.
 */
#include "tools/datagen/SoundData.h"

#include "tools/datagen/SoundSynth.h"
#include "tools/datagen/WavWriter.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <stdexcept>

namespace datagen {

namespace {

using synth::Decay;
using synth::Signal;
using synth::TimeOf;

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// A heavy foot: a falling low tone and a burst of dull ground noise.
Signal Thud(int n, float f0, float f1, float tau, float grit, float gritCutoff, std::uint32_t seed) {
    // The noise is filtered before the envelope is applied, so the filter cannot smear the 2 ms
    // attack.
    const Signal ground = synth::LowPass(synth::WhiteNoise(n, seed), gritCutoff);
    Signal s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        // The ground noise dies 2.5 times as fast as the tone: with tau = 0.12 its time constant
        // is 0.048 s.
        s[static_cast<std::size_t>(i)] = Decay(t, 0, 0.004f, tau) * synth::GlideSine(t, f0, f1, 0.08f) +
                                          grit * Decay(t, 0, 0.002f, 0.4f * tau) * ground[static_cast<std::size_t>(i)] * 4;
    }
    return s;
}

Signal Roar(int n) {
    const float length = TimeOf(n);
    const Signal breath = synth::HighPass(synth::LowPass(synth::WhiteNoise(n, 31), 1400), 350);
    const Signal rasp = synth::LowPass(synth::WhiteNoise(n, 32), 40);
    Signal s(static_cast<std::size_t>(n));
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        // The pitch's main sine is 0 at u = 0, peaks near u = 0.38 at 70 + 45 = 115 Hz and returns
        // to 0 near u = 0.77. The min holds it there; without it the sine would turn negative and
        // drag the pitch below 70 Hz.
        const float u = t / length;
        // Up into the roar, then sinking; a slow vibrato and a rasp that roughen it.
        const float pitch = 70 + 45 * std::sin(std::numbers::pi_v<float> * std::min(1.0f, u * 1.3f)) +
                            4 * std::sin(kTwoPi * 5.5f * t);
        // The phase is summed in cycles, sample by sample, because the pitch moves; sin(2 pi *
        // pitch * t) would give wrong frequencies as t grows.
        phase += pitch / synth::kRate;
        float voice = 0;
        // Twelve harmonics at 1/h strength approximate a sawtooth. The highest stays near 12 * 119
        // = 1428 Hz, far below half the sample rate, so nothing aliases.
        for (int h = 1; h <= 12; ++h) voice += std::sin(kTwoPi * phase * static_cast<float>(h)) / static_cast<float>(h);
        const float growl = 1 + 0.5f * std::sin(kTwoPi * 31 * t) + 6 * rasp[static_cast<std::size_t>(i)];
        // Rises over 0.18 s and falls over the last 0.55 s; a 1.6 s roar is at full level from
        // 0.18 to 1.05 s.
        const float envelope = std::min(1.0f, t / 0.18f) * std::min(1.0f, (length - t) / 0.55f);
        s[static_cast<std::size_t>(i)] = envelope * (0.6f * voice * growl + 1.6f * breath[static_cast<std::size_t>(i)]);
    }
    return synth::LowPass(s, 2600);
}

Signal Snap(int n) {
    const Signal clack = synth::HighPass(synth::WhiteNoise(n, 41), 1800);
    Signal s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = TimeOf(i);
        // Two clacks 55 ms apart; the second is a little weaker, rings longer and carries the 160
        // Hz thump added below.
        const float bursts = Decay(t, 0, 0.001f, 0.008f) + 0.8f * Decay(t, 0.055f, 0.001f, 0.012f);
        s[static_cast<std::size_t>(i)] = bursts * (clack[static_cast<std::size_t>(i)] + 0.5f * std::sin(kTwoPi * 900 * t)) +
                                          0.6f * Decay(t, 0.055f, 0.003f, 0.05f) * std::sin(kTwoPi * 160 * t);
    }
    return s;
}

Signal Crunch(int n) {
    const Signal grain = synth::HighPass(synth::LowPass(synth::WhiteNoise(n, 51), 4000), 700);
    Signal s(static_cast<std::size_t>(n));
    for (int k = 0; k < 14; ++k) {
        // Starts fall within the first 0.22 s, which leaves the last grain time to die away in a
        // 0.3 s sound. Time and weight use different seeds, so they vary independently.
        const float at = 0.22f * synth::Chance(k, 52);
        const float weight = 0.4f + 0.6f * synth::Chance(k, 53);
        for (int i = 0; i < n; ++i) {
            s[static_cast<std::size_t>(i)] += weight * Decay(TimeOf(i), at, 0.0005f, 0.006f) * grain[static_cast<std::size_t>(i)];
        }
    }
    return s;
}

// Loops: every slow curve has a whole number of cycles over the loop, filters run twice round.
Signal Water(int n) {
    const float length = TimeOf(n);
    Signal cutoff(static_cast<std::size_t>(n));
    // Two full cycles between 450 and 950 Hz, so the cutoff at the end meets the cutoff at the
    // start.
    for (int i = 0; i < n; ++i) cutoff[static_cast<std::size_t>(i)] = 700 + 250 * std::sin(kTwoPi * 2 * TimeOf(i) / length);
    Signal s = synth::HighPass(synth::LowPass(synth::WhiteNoise(n, 61), cutoff, true), 180, true);
    for (int k = 0; k < 16; ++k) {
        const float at = length * synth::Chance(k, 62);
        const float rise = 300 + 500 * synth::Chance(k, 63);
        for (int i = 0; i < n; ++i) {
            // A bubble that starts near the end goes on at the start.
            float u = TimeOf(i) - at;
            // With length 3 and at = 2.98, the sample at 0.01 s gets u = -2.97 + 3 = 0.03, the
            // bubble's tail.
            if (u < 0) u += length;
            // By 0.06 s the envelope is down to exp(-4), about 2%, so the cut is hardly heard.
            if (u > 0.06f) continue;
            // The phase's derivative is rise + 8000 * u Hz, so a bubble climbs by up to 480 Hz
            // before it is cut.
            s[static_cast<std::size_t>(i)] += 0.5f * Decay(u, 0, 0.002f, 0.015f) * std::sin(kTwoPi * (rise * u + 4000 * u * u));
        }
    }
    return s;
}

Signal Heartbeat(int n) {
    Signal s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Each sine below counts time from its own beat's start, so it sets in at phase zero with
        // the envelope.
        const float t = TimeOf(i);
        // "Lub" and "dub", both over by the end of the beat.
        s[static_cast<std::size_t>(i)] = Decay(t, 0.01f, 0.006f, 0.035f) * std::sin(kTwoPi * 55 * (t - 0.01f)) +
                                          0.7f * Decay(t, 0.29f, 0.006f, 0.03f) * std::sin(kTwoPi * 68 * (t - 0.29f));
    }
    return synth::LowPass(s, 300);
}

Signal Wind(int n) {
    const float length = TimeOf(n);
    Signal cutoff(static_cast<std::size_t>(n));
    Signal gusts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float u = TimeOf(i) / length;
        // The cutoff cannot drop below 350 - 200 - 120 = 30 Hz, so it stays positive. Constant
        // phase offsets are harmless to the loop; a fractional cycle count would break it.
        cutoff[static_cast<std::size_t>(i)] = 350 + 200 * std::sin(kTwoPi * u) + 120 * std::sin(kTwoPi * 3 * u + 1);
        gusts[static_cast<std::size_t>(i)] = 0.65f + 0.25f * std::sin(kTwoPi * 2 * u + 0.5f) + 0.1f * std::sin(kTwoPi * 5 * u);
    }
    // Two one-pole filters in a row fall off more steeply than one.
    Signal s = synth::LowPass(synth::LowPass(synth::WhiteNoise(n, 71), cutoff, true), cutoff, true);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= gusts[i];
    return s;
}

Signal Synthesise(TSound sound, int n) {
    switch (sound) {
        case TSound::DinoWalkStep: return Thud(n, 70, 34, 0.12f, 0.5f, 350, 11);
        case TSound::DinoRunStep: return Thud(n, 85, 40, 0.08f, 0.7f, 500, 12);
        case TSound::Roar: return Roar(n);
        case TSound::Snap: return Snap(n);
        case TSound::HeroStep: return Thud(n, 110, 70, 0.025f, 1.2f, 1500, 21);
        case TSound::Landing: return Thud(n, 75, 45, 0.07f, 0.8f, 800, 22);
        case TSound::Crunch: return Crunch(n);
        case TSound::Water: return Water(n);
        case TSound::Heartbeat: return Heartbeat(n);
        case TSound::Wind: return Wind(n);
    }
    throw std::logic_error("no such sound");
}

}  // namespace

std::vector<std::int16_t> MakeSound(TSound sound) {
    // The enum value is the table index, so kSoundRecipes must keep TSound's order; at() throws
    // std::out_of_range for a value beyond the table.
    const SoundRecipe& recipe = kSoundRecipes.at(static_cast<std::size_t>(sound));
    Signal s = Synthesise(sound, synth::SamplesFor(recipe.Seconds));
    if (!IsLoop(sound)) {
        // A sound played once ends at silence, without a click.
        const int fade = synth::SamplesFor(0.015f);
        // k counts back from the end: the last sample is multiplied by 0 and the one 330 earlier
        // by 330/331. The sound must be at least 15 ms long, or the index would run below zero.
        for (int k = 0; k < fade; ++k) s[s.size() - 1 - static_cast<std::size_t>(k)] *= static_cast<float>(k) / fade;
    }
    return synth::ToPcm(s, recipe.Peak);
}

void GenerateSoundData(const std::string& soundFolder) {
    std::error_code error;
    // An existing folder is no error here, so the data can be generated again in place.
    std::filesystem::create_directories(soundFolder, error);
    if (error) throw std::runtime_error(soundFolder + ": cannot make the folder: " + error.message());
    for (const SoundRecipe& recipe : kSoundRecipes) {
        WriteWav((std::filesystem::path(soundFolder) / SoundFile(recipe.Sound)).string(), MakeSound(recipe.Sound),
                 synth::kRate);
    }
}

}  // namespace datagen
