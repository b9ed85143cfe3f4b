// Building blocks of the generated sounds: deterministic noise, one-pole filters, envelopes, and
// the step to 16-bit samples. Everything is a function of the sample index and integer seeds.
#pragma once

#include <cstdint>
#include <vector>

namespace datagen::synth {

using Signal = std::vector<float>;

inline constexpr int kRate = 22050;

[[nodiscard]] int SamplesFor(float seconds);
[[nodiscard]] float TimeOf(int sample);

// White noise in [-1, 1], each sample a hash of its index.
[[nodiscard]] Signal WhiteNoise(int samples, std::uint32_t seed);
// A number in [0, 1) for (index, seed), for placing events.
[[nodiscard]] float Chance(int index, std::uint32_t seed);

// One-pole low-pass with a cutoff per sample (Hz); high-pass is the signal minus it. With `looped`
// the filter runs over the signal twice and keeps the second pass, so the end leads into the start.
[[nodiscard]] Signal LowPass(const Signal& in, const Signal& cutoff, bool looped = false);
[[nodiscard]] Signal LowPass(const Signal& in, float cutoff, bool looped = false);
[[nodiscard]] Signal HighPass(const Signal& in, float cutoff, bool looped = false);

// exp(-t / tau) after `start` seconds with a linear rise over `attack`; 0 before start.
[[nodiscard]] float Decay(float t, float start, float attack, float tau);
// A sine whose frequency glides exponentially from f0 to f1 with time constant `glide`, from t = 0.
[[nodiscard]] float GlideSine(float t, float f0, float f1, float glide);

// out[i] += gain * in[i] for the overlap; the sum of two sounds.
void Mix(Signal& out, const Signal& in, float gain = 1);
// Scaled so that the largest magnitude is `peak` (of full scale, 0..1), then rounded to 16 bits.
[[nodiscard]] std::vector<std::int16_t> ToPcm(const Signal& s, float peak);

}  // namespace datagen::synth
