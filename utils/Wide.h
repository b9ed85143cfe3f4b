// The type of the game's wide intermediates.
#pragma once

// Arithmetic on stored 32-bit floats runs in this wider type and is rounded once per stored
// result, so that a seed gives the same map and the same moves on every machine. Simplifying it
// to float or double changes the results.
using Wide = long double;
