#include "shell/layout/StatusTexts.h"

#include "utils/Trunc.h"

#include <cmath>

std::string FpsCaption(const std::string& base, double framesPerSecond) {
    // The default rounding mode (to nearest, ties to even) is the game's for the whole run.
    return base + " FPS: " + std::to_string(std::llrint(framesPerSecond));
}

std::string StatText(float value) { return std::to_string(Trunc(value)); }
