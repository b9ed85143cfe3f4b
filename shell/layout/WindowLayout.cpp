/*
 * Lays out the bar in client units, then turns the rectangle left over into drawable pixels.
 */
#include "shell/layout/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A client coordinate in drawable pixels.
int Scaled(int units, int pixels, int allUnits) {
    // Without a client extent there is no ratio to scale by, and the division would fail.
    if (allUnits <= 0) return units;
    return static_cast<int>(std::lround(static_cast<double>(units) * pixels / allUnits));
}

}  // namespace

ViewPlace LayOutWindow(StatusBar& bar, const WindowSize& size) {
    app::Rect below{0, 0, size.ClientWidth, size.ClientHeight};
    // Layout takes the bar's strip out of `below`, so the edges are read only after it.
    bar.Panel1->Layout(below);
    // Edges are scaled rather than sizes: at 900 pixels for 600 units, a top of 33 becomes 50 and
    // the height 850.
    const int left = Scaled(below.Left, size.PixelsWide, size.ClientWidth);
    const int right = Scaled(below.Left + below.Width, size.PixelsWide, size.ClientWidth);
    const int top = Scaled(below.Top, size.PixelsHigh, size.ClientHeight);
    const int bottom = Scaled(below.Top + below.Height, size.PixelsHigh, size.ClientHeight);
    return {left, size.PixelsHigh - bottom, std::max(right - left, 1), std::max(bottom - top, 1)};
}
