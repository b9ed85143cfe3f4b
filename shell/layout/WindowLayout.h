// The main window's layout at any size: the status bar along the top of the client area, the 3-D
// view filling what is left below it. On a high-density screen the drawable has more pixels than
// the client area has units; the view is placed in drawable pixels, the bar in client units.
#pragma once

#include "shell/layout/StatusBar.h"

struct WindowSize {
    int ClientWidth = 0;  // window units, as the status bar is laid out
    int ClientHeight = 0;
    int PixelsWide = 0;  // the drawable's pixels
    int PixelsHigh = 0;
};

// The view's place in the drawable, rows counted from the bottom as GL counts them.
struct ViewPlace {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const ViewPlace&, const ViewPlace&) = default;
};

// Lays `bar` out along the top of the client area and returns where the view goes below it. The
// view keeps at least one pixel each way, so the field of view never divides by zero.
[[nodiscard]] ViewPlace LayOutWindow(StatusBar& bar, const WindowSize& size);
