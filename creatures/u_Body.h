// The dinosaur's body in the ground plane: how far its mesh reaches ahead of and behind its origin
// in each clip, where its feet stand, and the outline that keeps the hero out of it.
#pragma once

#include <glm/glm.hpp>

class TMap;

// Along the heading (ahead positive) and across it, in world units, as the clips are drawn. The
// charge and the bite stand the body back from the origin so that the jaws meet a hero just
// inside reach; walking and running it stands over the origin.
struct TBodyLayout {
    float Back = 0;       // the tail's tip behind the origin
    float Front = 0;      // the snout ahead of it
    float EyeFront = 0;   // the mesh's reach ahead at the height of the hero's eye
    float HalfWidth = 0;  // either side of the heading
    float FeetCentre = 0; // where the feet stand, ahead of the origin
    float FeetReach = 0;  // how far either way from there the ground under the feet is read
};

// Measured from the generated clips' posed meshes (bench/HuntShapeProbe.cpp): the soles reach 65
// to 70 either way of their middle at the ends of a stride.
inline constexpr TBodyLayout WalkLayout{152, 149, 90, 28, 18, 66};
inline constexpr TBodyLayout RunLayout{153, 156, 156, 28, 18, 70};
inline constexpr TBodyLayout CrouchLayout{240, 87, 87, 28, -60, 70};

// A body standing at (X, Z) facing Heading (degrees from +Z towards +X).
struct TBodyPlace {
    float X = 0;
    float Z = 0;
    float Heading = 0;
};

// Where the feet that are down stand in one frame of a clip: the rearmost, foremost, leftmost and
// rightmost of their vertices, each as (along the heading, ahead positive; across it, along +X at
// heading 0). Real points of the soles, so a tile edge that passes by them is not taken for one
// under them.
struct TSoleSpan {
    glm::vec2 Extremes[4]{};
};

// A posed vertex this near the body's lowest is part of a foot that is down.
inline constexpr float SoleThickness = 4;

// The ground under a world point (X, Z): false over a tile walkers cannot stand on or outside the
// map, as TMap::HeightAt reads it with the tiles' corner offset.
[[nodiscard]] bool GroundAt(const TMap& Map, float X, float Z, float& Height);

// The unit vector along a heading in the ground plane, (x, z).
[[nodiscard]] glm::vec2 HeadingVector(float Heading);

// Whether every part of the body (the outline's edge, sampled) lies over a tile walkers can stand
// on.
[[nodiscard]] bool BodyClearOfWalls(const TMap& Map, const TBodyLayout& Layout, const TBodyPlace& Place);

// The highest ground under the feet (their middle and either end of their reach along the
// heading), so no sole stands inside a step. False when one of them lies outside the walkable
// interior.
[[nodiscard]] bool GroundUnderFeet(const TMap& Map, const TBodyLayout& Layout, const TBodyPlace& Place, float& Height);

// The highest ground under the soles of one frame (their extreme points). False when one of
// them lies outside the walkable interior.
[[nodiscard]] bool GroundUnderSoles(const TMap& Map, const TSoleSpan& Soles, const TBodyPlace& Place, float& Height);

// What keeps the hero's centre out of the body: a segment along the heading and a clearance round
// it. The clearance covers the body's half width and the hero's own; ahead, the outline ends where
// the mesh at the hero's eye height ends, so a hero there looks at the jaws, never from inside
// them.
struct TBodyOutline {
    bool Active = false;
    glm::vec2 A{0};  // behind
    glm::vec2 B{0};  // ahead
    float Clearance = 0;
};

inline constexpr float HeroClearance = 45;
// A hero whose feet stand this much above the body's sees the head, not the chest, ahead of it.
inline constexpr float HeroHigher = 15;

// HeroAbove: how far the hero's feet stand above the body's. Blended: the layout of the clip the
// pose is still leaving, whose head or tail may reach farther for a moment.
[[nodiscard]] TBodyOutline OutlineOf(const TBodyLayout& Layout, const TBodyPlace& Place, float HeroAbove = 0,
                                     const TBodyLayout* Blended = nullptr);

// How deep (X, Z) lies inside the outline (0 or less: outside), and the way out.
[[nodiscard]] float Depth(const TBodyOutline& Outline, float X, float Z, glm::vec2* Out = nullptr);
