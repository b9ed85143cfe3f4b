/*
 * Implements the stateless signal tools that the sound generators combine: time conversion,
 * index-hashed noise, filters, envelopes and the final 16-bit conversion. Signals are float
 * vectors of any level until ToPcm scales them, so callers can add and multiply freely before
 * that.
 */
#include "tools/datagen/SoundSynth.h"

#include "tools/datagen/Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace datagen::synth {

namespace {
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// For a positive cutoff the result lies between 0 and 1, which keeps the filter stable; 350 Hz
// gives about 0.095.
float Coefficient(float cutoff) { return 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(kRate)); }
}  // namespace

int SamplesFor(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
float TimeOf(int sample) { return static_cast<float>(sample) / static_cast<float>(kRate); }

Signal WhiteNoise(int samples, std::uint32_t seed) {
    Signal s(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) s[static_cast<std::size_t>(i)] = 2 * noise::Unit(i, 0, seed) - 1;
    return s;
}

// Passes 1 where WhiteNoise passes 0, so the two hash different inputs even with the same seed.
float Chance(int index, std::uint32_t seed) { return noise::Unit(index, 1, seed); }

// `cutoff` needs at least as many entries as `in`.
Signal LowPass(const Signal& in, const Signal& cutoff, bool looped) {
    Signal out(in.size());
    // Not reset between passes: the second starts from the state the first ended in, which closes
    // the loop.
    float y = 0;
    for (int pass = looped ? 2 : 1; pass > 0; --pass) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            y += Coefficient(cutoff[i]) * (in[i] - y);
            out[i] = y;
        }
    }
    return out;
}

Signal LowPass(const Signal& in, float cutoff, bool looped) { return LowPass(in, Signal(in.size(), cutoff), looped); }

Signal HighPass(const Signal& in, float cutoff, bool looped) {
    Signal out = LowPass(in, cutoff, looped);
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = in[i] - out[i];
    return out;
}

float Decay(float t, float start, float attack, float tau) {
    const float u = t - start;
    if (u < 0) return 0;
    // A zero attack starts at full level instead of dividing by zero.
    const float rise = attack > 0 ? std::min(1.0f, u / attack) : 1.0f;
    return rise * std::exp(-u / tau);
}

float GlideSine(float t, float f0, float f1, float glide) {
    // The phase is the integral of f1 + (f0 - f1) exp(-t / glide).
    const float phase = f1 * t + (f0 - f1) * glide * (1 - std::exp(-t / glide));
    return std::sin(kTwoPi * phase);
}

void Mix(Signal& out, const Signal& in, float gain) {
    // `out` is never lengthened; samples of `in` beyond its end are dropped.
    const std::size_t n = std::min(out.size(), in.size());
    for (std::size_t i = 0; i < n; ++i) out[i] += gain * in[i];
}

std::vector<std::int16_t> ToPcm(const Signal& s, float peak) {
    float largest = 0;
    for (const float v : s) largest = std::max(largest, std::abs(v));
    // Silence gets scale 0 rather than a division by zero. A peak of 0.9 puts the largest sample
    // at 29490.
    const float scale = largest > 0 ? peak * 32767.0f / largest : 0.0f;
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(s[i] * scale), -32767L, 32767L));
    }
    return out;
}

}  // namespace datagen::synth
