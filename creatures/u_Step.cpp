#include "creatures/u_Step.h"

#include "terrain/u_Map.h"

bool StepAgainstTerrain(const TMap& Map, const TShape& Shape, float StepHeight, glm::vec3& Position, float NewX,
                        float NewZ, float& Height) {
    const auto accepted = [&](float x, float z) {
        return Map.FootprintHeight(Shape, Height, x, z) && static_cast<long double>(Height) - Position.y < StepHeight;
    };
    if (accepted(NewX, NewZ)) {
        Position.x = NewX;
        Position.z = NewZ;
    } else if (accepted(NewX, Position.z)) {
        Position.x = NewX;
    } else if (accepted(Position.x, NewZ)) {
        Position.z = NewZ;
    } else {
        return false;
    }
    return true;
}
