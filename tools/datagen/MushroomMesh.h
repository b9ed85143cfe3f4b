// The mushroom that the food items draw: Z up, in world units (drawn at scale 1), base at z = 0.
#pragma once

#include "tools/datagen/Writer3ds.h"

namespace datagen {

constexpr float kMushroomHeight = 24.0f;
constexpr float kMushroomCapRadius = 11.3f;

// A slightly flared cream stem under a red, white-warted dome with gills beneath.
[[nodiscard]] Scene3ds BuildMushroom();

}  // namespace datagen
