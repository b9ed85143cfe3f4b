// The camera focal length that gives a field of view in a viewer of a given size.
#pragma once

// Mode 0 measures FOV (degrees) across the larger side, 1 across the width, 2 across the height,
// with the aspect height / width; each step rounds to single precision as the game always did.
// Mode 1 with FOV 45: 800 x 567 gives 90.544334, 800 x 600 gives 95.814102; mode 2, 800 x 567,
// gives 127.752129. Another mode is treated as 1. Width and Height must not be zero.
[[nodiscard]] float FocalLengthForFOV(int Mode, float FOV, int Width, int Height);
