// What the gamepad and the player's options make of raw input, without SDL: the sticks' dead
// zones, the actions a pad holds, and the look's delta from the mouse and the right stick.
#pragma once

#include "shell/input/PlayerOptions.h"

#include <array>
#include <cstdint>

// A pad's state: sticks and triggers from -1 (left, up) to 1 (right, down), triggers 0 to 1.
struct PadState {
    float LeftX = 0;
    float LeftY = 0;
    float RightX = 0;
    float RightY = 0;
    float LeftTrigger = 0;
    float RightTrigger = 0;
    bool A = false;
    bool LeftShoulder = false;
    bool RightShoulder = false;
};

// A stick's axis as SDL gives it (-32768 to 32767) from -1 to 1.
[[nodiscard]] float AxisValue(std::int16_t raw);

// The left stick walks as the keys do, once it is past this much of its way; a trigger sprints
// past it too. A stick resting a little off its centre walks nobody.
inline constexpr float WalkDeadZone = 0.35f;
// The right stick looks once past this much, from slow at the edge of the zone to LookPixels a
// step at full tilt: 10 pixels of mouse motion, 3 degrees a step, 180 degrees a second.
inline constexpr float LookDeadZone = 0.15f;
inline constexpr float LookPixels = 10;

// Whether the pad holds `action`: the left stick for walking and stepping, A for the jump, either
// bumper or trigger for the sprint.
[[nodiscard]] bool PadHolds(const PadState& pad, Action action);
// The right stick's look for one step, as pixels of mouse motion (right and down positive).
[[nodiscard]] std::array<float, 2> PadLook(const PadState& pad);
// The view's turn for a step: the mouse's motion and the pad's look, times the sensitivity,
// upside down when the look is inverted. With the defaults and no pad, the mouse's own motion.
[[nodiscard]] std::array<float, 2> LookDelta(int mouseDx, int mouseDy, const std::array<float, 2>& pad,
                                             const PlayerOptions& options);
