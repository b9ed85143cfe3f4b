/*
 * Sets a body, given by origin, heading and layout, on the map to test it against walls, find the
 * ground under its feet and measure how deep a point sits in its outline. The ground queries turn
 * points along and across the heading into world X and Z for GroundAt, and its first false ends
 * them. OutlineOf builds what Depth measures.
 */
#include "creatures/u_Body.h"

#include "terrain/u_Map.h"
#include "utils/Wide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Wide kRadiansPerDegree = 0.017453292519943295L;
// Points along the outline's edge no farther apart than this, so no part of a tile's width slips
// between them.
constexpr float SampleSpacing = 40;

}  // namespace

bool GroundAt(const TMap& Map, float X, float Z, float& Height) { return Map.HeightAt(Height, X + 200, Z + 200); }

// Holds X, then Z: heading 0 gives (0, 1) and 90 gives (1, 0).
glm::vec2 HeadingVector(float Heading) {
    const Wide a = Heading * kRadiansPerDegree;
    return {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
}

bool BodyClearOfWalls(const TMap& Map, const TBodyLayout& Layout, const TBodyPlace& Place) {
    const glm::vec2 along = HeadingVector(Place.Heading);
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 origin(Place.X, Place.Z);
    const float length = Layout.Front + Layout.Back;
    // Rounding up keeps the gaps within the spacing: a length of 100 gives 3 steps of 33.3, both
    // ends tested.
    const int steps = static_cast<int>(std::ceil(length / SampleSpacing));
    float height = 0;
    for (int i = 0; i <= steps; ++i) {
        const float t = -Layout.Back + length * static_cast<float>(i) / static_cast<float>(steps);
        for (const float side : {-Layout.HalfWidth, 0.0f, Layout.HalfWidth}) {
            const glm::vec2 p = origin + t * along + side * across;
            if (!GroundAt(Map, p.x, p.y, height)) return false;
        }
    }
    return true;
}

namespace {
// The highest ground under points given along the heading and across it.
template <std::size_t N>
bool HighestUnder(const TMap& Map, const TBodyPlace& Place, const glm::vec2 (&Points)[N], float& Height) {
    const glm::vec2 along = HeadingVector(Place.Heading);
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 origin(Place.X, Place.Z);
    // Below any real ground, so the first point replaces it. After a false return Height is only a
    // partial result.
    Height = -1e30f;
    for (const glm::vec2& e : Points) {
        const glm::vec2 p = origin + e.x * along + e.y * across;
        float h = 0;
        if (!GroundAt(Map, p.x, p.y, h)) return false;
        Height = std::max(Height, h);
    }
    return true;
}
}  // namespace

bool GroundUnderFeet(const TMap& Map, const TBodyLayout& Layout, const TBodyPlace& Place, float& Height) {
    const float c = Layout.FeetCentre;
    const glm::vec2 points[] = {{c - Layout.FeetReach, 0}, {c, 0}, {c + Layout.FeetReach, 0}};
    return HighestUnder(Map, Place, points, Height);
}

bool GroundUnderSoles(const TMap& Map, const TSoleSpan& Soles, const TBodyPlace& Place, float& Height) {
    return HighestUnder(Map, Place, Soles.Extremes, Height);
}

namespace {
// A hero standing higher looks from up where the head and neck reach farther.
float FrontAt(const TBodyLayout& Layout, float HeroAbove) {
    return HeroAbove < HeroHigher ? Layout.EyeFront : std::max(Layout.EyeFront, Layout.Front);
}
}  // namespace

TBodyOutline OutlineOf(const TBodyLayout& Layout, const TBodyPlace& Place, float HeroAbove, const TBodyLayout* Blended) {
    const glm::vec2 along = HeadingVector(Place.Heading);
    const glm::vec2 origin(Place.X, Place.Z);
    float back = Layout.Back;
    float front = FrontAt(Layout, HeroAbove);
    // During a blend the longer reach of the two layouts counts at each end.
    if (Blended != nullptr) {
        back = std::max(back, Blended->Back);
        front = std::max(front, FrontAt(*Blended, HeroAbove));
    }
    TBodyOutline o;
    o.Active = true;
    o.Clearance = HeroClearance;
    // The tail thins to nothing: its last stretch is left to the clearance.
    o.A = origin - (back - HeroClearance) * along;
    // The rounded end adds HeroClearance back, so a front of 100 makes the outline end 103 ahead.
    o.B = origin + (front + 3 - HeroClearance) * along;
    return o;
}

// Positive inside the outline, negative outside; an inactive one gives -1 and leaves Out
// unwritten.
float Depth(const TBodyOutline& Outline, float X, float Z, glm::vec2* Out) {
    if (!Outline.Active) return -1;
    const glm::vec2 p(X, Z);
    const glm::vec2 ab = Outline.B - Outline.A;
    // Clamping to the segment makes both ends round; the 1e-6 floor avoids dividing by zero when A
    // and B coincide.
    const float t = std::clamp(glm::dot(p - Outline.A, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    const glm::vec2 nearest = Outline.A + t * ab;
    const glm::vec2 away = p - nearest;
    const float distance = glm::length(away);
    // A point on the segment itself has no direction away from it, so the segment's normal stands
    // in.
    if (Out) *Out = distance > 1e-4f ? away / distance : glm::normalize(glm::vec2(-ab.y, ab.x));
    return Outline.Clearance - distance;
}
