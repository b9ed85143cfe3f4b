// Keeping the client size from Setup.ini to something a window can have.
#pragma once

struct ClientSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// The narrowest client area at which the status bar's labels, the end's message and the minutes
// panel do not overlap (found from the layout and its fonts by a test); the 3-D view keeps 207 rows.
inline constexpr ClientSize MinClientSize{547, 240};

// (width, height) kept within MinClientSize and the desktop's size; where the desktop is
// smaller than the minimum, the minimum wins. Zero or negative sizes (the file allows them)
// would otherwise divide by zero in the field of view.
[[nodiscard]] ClientSize ClampClientSize(int width, int height, int desktopWidth, int desktopHeight);
