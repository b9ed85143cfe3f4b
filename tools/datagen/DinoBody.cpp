#include "tools/datagen/DinoBody.h"

#include "tools/datagen/DinoSkeleton.h"
#include "tools/datagen/DinoTextures.h"
#include "tools/datagen/LoftMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace datagen::dino {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kVPerUnit = 1.0f / kSkinUnitsPerV;
// Limbs stop short of the belly's cream on their inner side, so legs read dark against the ground.
constexpr glm::vec2 kLimbAcrossU{SkinU(0.0f), SkinU(0.62f)};

// The trunk's centre line from the tail tip to inside the head (y, z), with its section there: half
// width (x), half height, and how far the section's middle sits below the line (a deep chest).
using SpineKey = std::array<float, 5>;
const std::vector<SpineKey>& SpineKeys() {
    static const std::vector<SpineKey> keys{
        {152, 44, 0.0f, 0.0f, 0.0f},     {128, 48, 4.0f, 5.0f, 0.0f},     {102, 53, 7.5f, 9.0f, 0.0f},
        {74, 58, 11.5f, 13.5f, 0.0f},    {46, 62, 15.5f, 18.5f, 0.0f},    {20, 64, 20.0f, 24.0f, 0.5f},
        {0, 62, 22.0f, 27.0f, 2.5f},     {-24, 62, 25.0f, 33.0f, 10.0f},  {-50, 61, 23.0f, 31.0f, 12.0f},
        {-68, 65, 17.0f, 21.0f, 5.0f},   {-80, 74, 14.0f, 15.5f, 1.5f},   {-89, 86, 12.5f, 13.5f, 0.0f},
        {-97, 100, 11.5f, 12.5f, 0.0f},  {-101, 108, 10.0f, 11.0f, 0.0f},
    };
    return keys;
}
constexpr float kRingSpacing = 4.0f;  // along the trunk's centre line
constexpr int kSpineColumns = 20;  // points around a ring

struct Segment {
    int Bone;
    glm::vec3 From, To;
};

float DistanceToSegment(const glm::vec3& p, const Segment& s) {
    const glm::vec3 d = s.To - s.From;
    const float along = glm::clamp(glm::dot(p - s.From, d) / glm::dot(d, d), 0.0f, 1.0f);
    return glm::length(p - (s.From + along * d));
}

// The trunk's bones as the pieces of centre line they carry; the pelvis carries both sides of the hip.
std::vector<Segment> SpineSegments() {
    const std::vector<glm::vec3>& j = RestJoints();
    return {
        {kTail5, j[kTail5], TailTip()},   {kTail4, j[kTail4], j[kTail5]}, {kTail3, j[kTail3], j[kTail4]},
        {kTail2, j[kTail2], j[kTail3]},   {kTail1, j[kTail1], j[kTail2]}, {kPelvis, j[kPelvis], j[kTail1]},
        {kPelvis, j[kPelvis], j[kSpine]}, {kSpine, j[kSpine], j[kChest]}, {kChest, j[kChest], j[kNeck1]},
        {kNeck1, j[kNeck1], j[kNeck2]},   {kNeck2, j[kNeck2], j[kHead]},
        {kHead, j[kHead], j[kHead] + glm::vec3(0.0f, -6.0f, 10.0f)},
    };
}

int NearestBone(const glm::vec3& p, const std::vector<Segment>& segments) {
    int best = segments.front().Bone;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Segment& s : segments) {
        const float d = DistanceToSegment(p, s);
        if (d < bestDistance) {
            bestDistance = d;
            best = s.Bone;
        }
    }
    return best;
}

// Key parameters t at equal steps of length along the centre line. Rings closer than a section's
// radius times the bend of a joint fold the skin there (each ring follows one bone), so the trunk's
// rings are spread evenly rather than bunched where keys sit close.
std::vector<float> EvenSteps(const std::vector<SpineKey>& keys) {
    constexpr int kDense = 40;  // samples per key interval for measuring the length
    const int samples = static_cast<int>(keys.size() - 1) * kDense;
    std::vector<float> length{0.0f};
    for (int i = 1; i <= samples; ++i) {
        const SpineKey a = loft::CatmullRom(keys, static_cast<float>(i - 1) / kDense);
        const SpineKey b = loft::CatmullRom(keys, static_cast<float>(i) / kDense);
        length.push_back(length.back() + std::hypot(b[0] - a[0], b[1] - a[1]));
    }
    const int rings = static_cast<int>(std::ceil(length.back() / kRingSpacing)) + 1;
    std::vector<float> out;
    std::size_t i = 1;
    for (int r = 0; r < rings; ++r) {
        const float s = length.back() * static_cast<float>(r) / static_cast<float>(rings - 1);
        while (i + 1 < length.size() && length[i] < s) ++i;
        const float f = (s - length[i - 1]) / std::max(length[i] - length[i - 1], 1e-6f);
        out.push_back((static_cast<float>(i - 1) + std::clamp(f, 0.0f, 1.0f)) / kDense);
    }
    return out;
}

void AddTrunk(std::vector<smd::Triangle>& out) {
    const std::vector<Segment> segments = SpineSegments();
    const float lastTheta = 2.0f * kPi * (kSpineColumns - 1) / kSpineColumns;
    const std::vector<SpineKey>& keys = SpineKeys();
    const float lastKey = static_cast<float>(keys.size() - 1);
    loft::Grid grid(kSpineColumns, true);
    glm::vec3 previous(0.0f);
    float v = 0.0f;
    for (const float t : EvenSteps(keys)) {
        const SpineKey c = loft::CatmullRom(keys, t);
        const SpineKey ahead = loft::CatmullRom(keys, std::min(t + 0.01f, lastKey));
        const SpineKey behind = loft::CatmullRom(keys, std::max(t - 0.01f, 0.0f));
        const glm::vec3 line(0.0f, c[0], c[1]);
        const glm::vec3 tangent = glm::normalize(glm::vec3(0.0f, ahead[0] - behind[0], ahead[1] - behind[1]));
        const glm::vec3 side(1.0f, 0.0f, 0.0f);
        const glm::vec3 up = glm::cross(tangent, side);
        const glm::vec3 centre = line - c[4] * up;
        if (t > 0.0f) v += glm::length(line - previous) * kVPerUnit;
        previous = line;

        std::vector<glm::vec2> uv;
        for (int k = 0; k < kSpineColumns; ++k) {
            uv.emplace_back(SkinU(loft::AcrossOf(lastTheta * static_cast<float>(k) / (kSpineColumns - 1))), v);
        }
        grid.AddRing(loft::Ellipse(centre, side, up, std::max(c[2], 0.0f), std::max(c[3], 0.0f), 0.0f, lastTheta, kSpineColumns),
                     uv, NearestBone(line, segments));
    }
    grid.Emit(kSkin, out);
}

// A claw from `base` (on a toe or finger tip) to `tip`.
void AddClaw(const glm::vec3& base, float radius, const glm::vec3& tip, int bone, std::vector<smd::Triangle>& out) {
    loft::EmitSpike(base, radius, tip, 5, bone, kDetail, kHorn.At(0.5f, 0.1f), kHorn.At(0.5f, 0.95f), out);
}

// A piece of a limb, skin-textured along its length, darker outside than inside.
void AddLimbPiece(loft::Capsule piece, std::vector<smd::Triangle>& out) {
    piece.VPerUnit = kVPerUnit;
    piece.AcrossU = kLimbAcrossU;
    loft::EmitCapsule(piece, kSkin, out);
}

void AddLeg(Side side, std::vector<smd::Triangle>& out) {
    const std::vector<glm::vec3>& j = RestJoints();
    const LegBones leg = LegOf(side);
    const float sign = SideSign(side);
    // For a limb hanging down, side = forward or back puts the top line (the dark one) outside.
    const glm::vec3 outward(0.0f, sign, 0.0f);
    const glm::vec3 hip = j[leg.Thigh], knee = j[leg.Shin], ankle = j[leg.Foot], ball = j[leg.Toe];

    // The thigh is rooted inside the flank; the metatarsus's rounded end stays off the ground.
    AddLimbPiece({.Start = hip + glm::vec3(-sign * 2.0f, 0.0f, 6.0f), .End = knee, .SideHint = outward,
                  .StartRadii = {21.0f, 15.0f}, .EndRadii = {9.0f, 7.5f}, .Bulge = 0.15f, .Bone = leg.Thigh, .Rows = 8,
                  .Columns = 16, .StartV = 0.05f},
                 out);
    AddLimbPiece({.Start = knee, .End = ankle, .SideHint = outward, .StartRadii = {8.5f, 7.0f}, .EndRadii = {5.0f, 4.5f},
                  .Bulge = 0.08f, .Bone = leg.Shin, .Rows = 6, .Columns = 12, .StartV = 0.3f},
                 out);
    AddLimbPiece({.Start = ankle, .End = ball + 2.5f * glm::normalize(ankle - ball), .SideHint = outward,
                  .StartRadii = {4.8f, 4.2f}, .EndRadii = {3.6f, 3.8f}, .Bone = leg.Foot, .Rows = 4, .Columns = 10,
                  .StartV = 0.5f},
                 out);

    // Three toes spread from the ball, the middle one longest; their soles and claw tips touch the ground.
    struct ToeRow {
        float Spread;  // radians, outward positive
        float Length;
    };
    constexpr float kTipRadius = 1.7f;
    for (const ToeRow toe : {ToeRow{0.0f, kToeLength}, ToeRow{0.42f, 14.0f}, ToeRow{-0.42f, 14.0f}}) {
        const glm::vec3 direction(sign * std::sin(toe.Spread), -std::cos(toe.Spread), 0.0f);
        const glm::vec3 tip = glm::vec3(ball.x, ball.y, kGroundZ + kTipRadius) + toe.Length * direction;
        // Level across the toe, so that its top faces up.
        AddLimbPiece({.Start = glm::vec3(ball.x, ball.y, kGroundZ + kToeThickness) - 2.0f * direction, .End = tip,
                      .SideHint = glm::vec3(-direction.y, direction.x, 0.0f), .StartRadii = glm::vec2(kToeThickness),
                      .EndRadii = glm::vec2(kTipRadius), .Bone = leg.Toe, .Rows = 4, .Columns = 8, .StartV = 0.6f},
                     out);
        AddClaw(tip - 0.5f * direction, kTipRadius * 1.05f, glm::vec3(tip.x, tip.y, kGroundZ) + 5.0f * direction, leg.Toe, out);
    }
}

void AddArm(Side side, std::vector<smd::Triangle>& out) {
    const std::vector<glm::vec3>& j = RestJoints();
    const float sign = SideSign(side);
    const int upperBone = side == Side::Left ? kUpperArmL : kUpperArmR;
    const int foreBone = side == Side::Left ? kForearmL : kForearmR;
    const glm::vec3 shoulder = j[upperBone], elbow = j[foreBone];
    const glm::vec3 wrist = elbow + glm::vec3(-sign * 1.5f, -13.0f, 3.0f);

    AddLimbPiece({.Start = shoulder, .End = elbow, .SideHint = glm::vec3(0.0f, sign, 0.0f), .StartRadii = {5.0f, 4.5f},
                  .EndRadii = {3.2f, 3.0f}, .Bone = upperBone, .Rows = 4, .Columns = 10, .StartV = 0.7f},
                 out);
    AddLimbPiece({.Start = elbow, .End = wrist, .SideHint = glm::vec3(1.0f, 0.0f, 0.0f), .StartRadii = {3.0f, 3.0f},
                  .EndRadii = {2.2f, 2.0f}, .Bone = foreBone, .Rows = 4, .Columns = 10, .StartV = 0.8f},
                 out);

    // Two fingers' claws, hooked down.
    for (const float spread : {-1.2f, 1.2f}) {
        const glm::vec3 base = wrist + glm::vec3(spread * sign, -1.0f, 0.0f);
        AddClaw(base, 1.1f, base + glm::vec3(0.4f * spread * sign, -3.5f, -3.5f), foreBone, out);
    }
}

}  // namespace

std::vector<smd::Triangle> BuildBodyTriangles() {
    std::vector<smd::Triangle> out;
    AddTrunk(out);
    for (const Side side : {Side::Left, Side::Right}) {
        AddLeg(side, out);
        AddArm(side, out);
    }
    return out;
}

}  // namespace datagen::dino
