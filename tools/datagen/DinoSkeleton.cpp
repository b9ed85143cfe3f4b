/*
 * Holds the bone hierarchy and the rest pose, and solves a leg as a two-bone chain in its side
 * plane. The trunk, tail and arm joints are fixed positions, while the leg joints come from
 * SolveLeg, so the rest stance obeys the same segment lengths as any other solved leg. The
 * reference frame then turns these model-space joints into offsets from each parent.
 */
#include "tools/datagen/DinoSkeleton.h"

#include <array>
#include <cmath>

namespace datagen::dino {

namespace {

struct BoneRow {
    const char* Name;
    int Parent;
};

// Rows must stay in the order of the Bone enum, because ParentOf and the node list use the row's
// position as the bone's index.
constexpr std::array<BoneRow, kBoneCount> kBones{{
    {"root", -1},
    {"pelvis", kRoot},
    {"tail1", kPelvis}, {"tail2", kTail1}, {"tail3", kTail2}, {"tail4", kTail3}, {"tail5", kTail4},
    {"spine", kPelvis}, {"chest", kSpine}, {"neck1", kChest}, {"neck2", kNeck1}, {"head", kNeck2}, {"jaw", kHead},
    {"thigh_l", kPelvis}, {"shin_l", kThighL}, {"foot_l", kShinL}, {"toe_l", kFootL},
    {"thigh_r", kPelvis}, {"shin_r", kThighR}, {"foot_r", kShinR}, {"toe_r", kFootR},
    {"upperarm_l", kChest}, {"forearm_l", kUpperArmL},
    {"upperarm_r", kChest}, {"forearm_r", kUpperArmR},
}};

glm::vec2 Turned(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

std::vector<glm::vec3> MakeRestJoints() {
    // The zero fill also places the root, which is not assigned below, at the origin.
    std::vector<glm::vec3> j(kBoneCount, glm::vec3(0.0f));
    j[kPelvis] = {0, 0, 62};
    j[kTail1] = {0, 20, 64};
    j[kTail2] = {0, 46, 62};
    j[kTail3] = {0, 74, 58};
    j[kTail4] = {0, 102, 53};
    j[kTail5] = {0, 128, 48};
    j[kSpine] = {0, -24, 62};
    j[kChest] = {0, -50, 61};
    j[kNeck1] = {0, -70, 66};
    j[kNeck2] = {0, -86, 82};
    j[kHead] = {0, -97, 100};
    j[kJaw] = {0, -99, 95};
    for (const Side side : {Side::Left, Side::Right}) {
        const float x = SideSign(side) * kHipX;
        const LegBones leg = LegOf(side);
        // Both legs share this solution and differ only in x. The ankle lands near (6.4, -13.0),
        // about 69 units from the hip and well within reach, so the ball stays at kRestBall.
        const LegPlane p = SolveLeg({2.0f, 56.0f}, kRestBall, kRestFootLean, 0.0f);
        j[leg.Thigh] = {x, p.Hip.x, p.Hip.y};
        j[leg.Shin] = {x, p.Knee.x, p.Knee.y};
        j[leg.Foot] = {x, p.Ankle.x, p.Ankle.y};
        j[leg.Toe] = {x, p.Ball.x, p.Ball.y};
        const int upper = side == Side::Left ? kUpperArmL : kUpperArmR;
        const int fore = side == Side::Left ? kForearmL : kForearmR;
        j[upper] = {SideSign(side) * 12.0f, -56.0f, 46.0f};
        j[fore] = {SideSign(side) * 15.0f, -64.0f, 32.0f};
    }
    return j;
}

}  // namespace

int ParentOf(int bone) { return kBones.at(static_cast<std::size_t>(bone)).Parent; }

std::vector<smd::Node> Nodes() {
    std::vector<smd::Node> nodes;
    for (const BoneRow& b : kBones) nodes.push_back({b.Name, b.Parent});
    return nodes;
}

const std::vector<glm::vec3>& RestJoints() {
    static const std::vector<glm::vec3> joints = MakeRestJoints();
    return joints;
}

glm::vec3 TailTip() { return {0.0f, 152.0f, 44.0f}; }

smd::Frame ReferenceFrame() {
    const std::vector<glm::vec3>& j = RestJoints();
    smd::Frame frame;
    for (int b = 0; b < kBoneCount; ++b) {
        const int parent = ParentOf(b);
        // With no rotations, offsets simply add up along the chain: the head's is (0, -97, 100) -
        // (0, -86, 82) = (0, -11, 18).
        frame.Bones.push_back({parent < 0 ? j[b] : j[b] - j[static_cast<std::size_t>(parent)], glm::vec3(0.0f)});
    }
    return frame;
}

LegBones LegOf(Side side) {
    return side == Side::Left ? LegBones{kThighL, kShinL, kFootL, kToeL} : LegBones{kThighR, kShinR, kFootR, kToeR};
}

float SideSign(Side side) { return side == Side::Left ? 1.0f : -1.0f; }

LegPlane SolveLeg(glm::vec2 hip, glm::vec2 ball, float footLean, float toeTilt) {
    // A positive lean puts the ankle behind the ball, towards +y.
    glm::vec2 ankle = ball + kFootLength * glm::vec2(std::sin(footLean), std::cos(footLean));
    glm::vec2 toHip = ankle - hip;
    float reach = glm::length(toHip);
    // Slightly under the full 98 units, about 97.95, so the thigh and shin still form a triangle
    // with a definite knee side.
    const float longest = (kThighLength + kShinLength) * 0.9995f;
    if (reach > longest) {
        const glm::vec2 pull = toHip / reach * (reach - longest);
        // Ankle and ball move by the same amount, which keeps the foot's length and lean; the hip
        // stays put.
        ankle -= pull;
        ball -= pull;
        toHip = ankle - hip;
        reach = longest;
    }
    // Law of cosines: the angle at the hip between the thigh and the line to the ankle.
    const float cosHip = (kThighLength * kThighLength + reach * reach - kShinLength * kShinLength) /
                         (2.0f * kThighLength * reach);
    // An ankle nearer than 2 units, the difference of the two lengths, would give a cosine below
    // -1 and acos a NaN.
    const float bend = std::acos(glm::clamp(cosHip, -1.0f, 1.0f));
    const glm::vec2 along = toHip / reach;
    // Of the two knees that fit, a theropod's points forward (towards -y).
    const glm::vec2 a = Turned(along, bend), b = Turned(along, -bend);
    const glm::vec2 knee = hip + kThighLength * (a.x < b.x ? a : b);
    const glm::vec2 toe = ball + kToeLength * glm::vec2(-std::cos(toeTilt), -std::sin(toeTilt));
    return {hip, knee, ankle, ball, toe};
}

}  // namespace datagen::dino
