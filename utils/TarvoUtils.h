// Small number, angle and text helpers shared across the game. Angles are degrees unless a
// function says radians; the angle functions change the caller's floats in place.
#pragma once

#include "utils/Wide.h"

#include <array>
#include <string>

using TVector2f = std::array<float, 2>;

// Decimal, with a leading minus for negatives, no padding or separators.
[[nodiscard]] std::string IntToText(int value);
// True when the file opens for reading as a text file and closes without error; never throws.
// A folder is not a file.
[[nodiscard]] bool FileFound(const std::string& fileName);
// True only for the exact text "TRUE".
[[nodiscard]] bool TextToBool(const std::string& s);
void SetVec2(TVector2f& v, float a, float b);
void AddTo(float& v, float d);
// One step only: above 360 loses 360, below 0 gains 360; 360 itself stays.
void WrapAngle(float& a);
// Polar angle of the point (abscissa a, ordinate b), radians in -pi..pi.
[[nodiscard]] Wide ArcTan2(double a, double b);
// Steps angle by rate towards target (both headings in 0..360), the short way across 0/360 for
// the pairs near the seam. True, with angle untouched, once both lie in the same rate-wide band.
// The caller wraps the result. rate > 0.
bool TurnTowards(float& angle, float target, float rate);
[[nodiscard]] float Max4(float a, float b, float c, float d);
