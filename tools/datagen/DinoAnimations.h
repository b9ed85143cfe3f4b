// The dinosaur's four cycles as skeleton frames over its reference pose. Each is a smooth
// periodic function of the cycle's phase sampled at k / frames for k = 0 .. frames - 1, so the
// last frame leads into the first. At the game's 30 ms a frame: walk 0.9 s, run and charge 0.66 s, bite 0.78 s.
#pragma once

#include "tools/datagen/SmdWriter.h"

#include <vector>

namespace datagen::dino {

inline constexpr int kWalkFrames = 30;
inline constexpr int kRunFrames = 22;
inline constexpr int kActionFrames = 26;

// Legs in antiphase with the feet planted through each stance, body bob and sway, tail and head
// swinging against each other.
[[nodiscard]] std::vector<smd::Frame> WalkFrames();
// The same with a flight phase, a lower, longer body and a half-open mouth.
[[nodiscard]] std::vector<smd::Frame> RunFrames();
// The run's last strides near the hero: the same feet, the body crouched and the head low.
[[nodiscard]] std::vector<smd::Frame> ChargeFrames();
// The bite, feet planted: rear back with the jaw opening, lunge with the neck, snap shut, shake.
[[nodiscard]] std::vector<smd::Frame> ActionFrames();

}  // namespace datagen::dino
