/*
 * Bounds a requested window size, each dimension on its own.
 */
#include "shell/layout/ClientSize.h"

#include <algorithm>

ClientSize ClampClientSize(int width, int height, int desktopWidth, int desktopHeight) {
    // The inner max keeps clamp's bounds in order: a desktop 500 wide gives 547 to 547.
    return {std::clamp(width, MinClientSize.Width, std::max(desktopWidth, MinClientSize.Width)),
            std::clamp(height, MinClientSize.Height, std::max(desktopHeight, MinClientSize.Height))};
}
