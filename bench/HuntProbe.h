// What the hunt bench sees of the dinosaur's body: its posed mesh in the world, whether a point
// lies inside it, whether any part of it stands in a wall, and its feet against the ground.
#pragma once

#include <glm/glm.hpp>

#include <vector>

class TDino;
class TMap;

namespace hunt {

class BodyProbe {
public:
    // Poses the body and the head as they stand now (every `Stride`th vertex for the wall test).
    void Pose(const TDino& Dino);
    // Whether P lies inside the posed mesh: the vertical line through it crosses the body's or the
    // head's skin an odd number of times both above and below it.
    [[nodiscard]] bool Inside(const glm::vec3& P) const;
    // Whether a posed vertex lies in a tile walkers cannot stand on, below its top.
    [[nodiscard]] bool InWall(const TMap& Map) const;
    // The soles: the body's vertices within a few units of its lowest. Of them, the least height
    // above the ground under each (the whole foot floats by that much) and the most depth below it
    // (a sole sunk into a step); false when no sole stands over the walkable interior.
    [[nodiscard]] bool Soles(const TMap& Map, float& LeastAbove, float& MostBelow) const;

private:
    struct Skin {
        std::vector<glm::vec3> Points;
        std::vector<std::uint32_t> Indices;
    };
    std::vector<Skin> skins_;
    std::vector<glm::mat4> bones_;
};

}  // namespace hunt
