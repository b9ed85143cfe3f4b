// What the caption and the status bar show, and when the game is over.
#pragma once

#include <string>

// "<base> FPS: <n>", n the frame rate rounded to the nearest integer, halves to the even one
// (59.5 and 60.5 both give 60).
[[nodiscard]] std::string FpsCaption(const std::string& base, double framesPerSecond);
// A stat truncated toward zero: 99.9 shows as "99", -0.25 as "0".
[[nodiscard]] std::string StatText(float value);
// Over once Live is below zero; exactly zero still lives.
[[nodiscard]] constexpr bool IsGameOver(float Live) { return Live < 0.0f; }
