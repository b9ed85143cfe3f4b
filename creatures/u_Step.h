// The walkers' step against the terrain: the whole move, then its X part alone, then its Z part
// alone, so that a walker slides along walls.
#pragma once

#include <glm/glm.hpp>

class TMap;
class TShape;

// Moves Position to the first of (NewX, NewZ), (NewX, Z), (X, NewZ) whose footprint stands on free
// interior tiles with ground less than StepHeight above Position.y. True when one was taken; then
// Height is that ground's height. Position.y is not changed.
[[nodiscard]] bool StepAgainstTerrain(const TMap& Map, const TShape& Shape, float StepHeight, glm::vec3& Position,
                                      float NewX, float NewZ, float& Height);
