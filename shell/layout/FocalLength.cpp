/*
 * Scales the cotangent of half the angle by the viewer's size to get a length in millimetres.
 */
#include "shell/layout/FocalLength.h"

#include <cmath>
#include <numbers>

float FocalLengthForFOV(int Mode, float FOV, int Width, int Height) {
    float Aspect = static_cast<float>(static_cast<double>(Height) / Width);
    double Size = Width;
    if (Mode == 0) {
        Size = Height >= Width ? Height : Width;
    } else if (Mode == 2) {
        Size = Height;
        // Size times Aspect is now the width, where mode 1 yields the height: 800 against 567.
        Aspect = static_cast<float>(1.0 / Aspect);
    }
    const float C = static_cast<float>(1.0 / std::tan(FOV * std::numbers::pi / 180.0 / 2.0));
    const float T = static_cast<float>(C / 2.0 * Aspect);
    // 25.4 millimetres to the inch, 96 pixels to the inch.
    return static_cast<float>(25.4 * Size * (T / 2.0 / 96.0));
}
