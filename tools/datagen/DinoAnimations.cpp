#include "tools/datagen/DinoAnimations.h"

#include "tools/datagen/DinoSkeleton.h"
#include "tools/datagen/SmdPose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace datagen::dino {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// The charge's crouch.
constexpr float kChargeLean = 0.16f, kChargeSink = 30.0f, kChargeNeck = 0.3f, kChargeHeadDip = 0.45f;
// How far the charge and the bite stand back from the origin: the jaws end up at the hero's eye
// with the origin just inside reach (119 units).
constexpr float kStandBack = 80.0f;

// Where a foot is at one moment: the ball of the foot in the leg's plane, the metatarsus's lean back
// from vertical and the toes' tilt down (radians).
struct FootPlacement {
    glm::vec2 Ball{0.0f};
    float Lean = 0.0f;
    float ToeTilt = 0.0f;
};

// A pose before the legs are solved: every other bone's rotation relative to its parent, the
// pelvis's shift from its rest place, and where each foot should be.
struct PoseDraft {
    std::array<glm::vec3, kBoneCount> Rotation{};
    glm::vec3 PelvisShift{0.0f};
    std::array<FootPlacement, 2> Feet{};  // left, right
};

// The angle about +x that turns the plane direction `from` into `to` (both (y, z)).
float AngleAboutX(glm::vec2 from, glm::vec2 to) {
    return std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to));
}

glm::mat3 AboutX(float angle) { return smd::RotationOf(glm::vec3(angle, 0.0f, 0.0f)); }

glm::vec2 PlaneOf(const glm::vec3& p) { return {p.y, p.z}; }

// The legs' bones sit together in the bone order, both legs after the trunk they hang from.
bool IsLegBone(int bone) { return bone >= kThighL && bone <= kToeR; }

// Turns the draft into a frame: bones take their rotations in order, and each leg is solved in its
// side plane so that its foot lands where the draft puts it, whatever the pelvis does.
smd::Frame Realise(const PoseDraft& draft) {
    const std::vector<glm::vec3>& rest = RestJoints();
    smd::Frame frame = ReferenceFrame();
    frame.Bones[kPelvis].Position += draft.PelvisShift;

    std::array<glm::mat3, kBoneCount> turn{};  // model-space rotation of each bone
    std::array<glm::vec3, kBoneCount> place{};  // model-space joint position
    const auto setWorld = [&](int bone, const glm::mat3& world) {
        const int parent = ParentOf(bone);
        frame.Bones[bone].Rotation = smd::EulerOf(glm::transpose(turn[parent]) * world);
        turn[bone] = world;
        place[bone] = place[parent] + turn[parent] * frame.Bones[bone].Position;
    };
    for (int b = 0; b < kBoneCount; ++b) {
        if (IsLegBone(b)) continue;
        const int parent = ParentOf(b);
        frame.Bones[b].Rotation = draft.Rotation[b];
        const glm::mat3 local = smd::RotationOf(draft.Rotation[b]);
        turn[b] = parent < 0 ? local : turn[parent] * local;
        place[b] = parent < 0 ? frame.Bones[b].Position : place[parent] + turn[parent] * frame.Bones[b].Position;
    }
    for (const Side side : {Side::Left, Side::Right}) {
        const LegBones leg = LegOf(side);
        const FootPlacement& foot = draft.Feet[side == Side::Left ? 0 : 1];
        const glm::vec3 hip = place[kPelvis] + turn[kPelvis] * (rest[leg.Thigh] - rest[kPelvis]);
        const LegPlane p = SolveLeg(PlaneOf(hip), foot.Ball, foot.Lean, foot.ToeTilt);
        const auto restDirection = [&](int from, int to) { return PlaneOf(rest[to] - rest[from]); };
        setWorld(leg.Thigh, AboutX(AngleAboutX(restDirection(leg.Thigh, leg.Shin), p.Knee - p.Hip)));
        setWorld(leg.Shin, AboutX(AngleAboutX(restDirection(leg.Shin, leg.Foot), p.Ankle - p.Knee)));
        setWorld(leg.Foot, AboutX(AngleAboutX(restDirection(leg.Foot, leg.Toe), p.Ball - p.Ankle)));
        setWorld(leg.Toe, AboutX(AngleAboutX({-1.0f, 0.0f}, p.ToeTip - p.Ball)));
    }
    return frame;
}

// Cubic Hermite from a to b over s in [0, 1] with end slopes ma, mb (per unit s).
float Hermite(float a, float b, float ma, float mb, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a + (s3 - 2 * s2 + s) * ma + (-2 * s3 + 3 * s2) * b + (s3 - s2) * mb;
}

float Bump(float s) { return std::sin(std::numbers::pi_v<float> * s) * std::sin(std::numbers::pi_v<float> * s); }

// A stepping gait: each foot's cycle starts as it touches down.
struct Gait {
    float Duty = 0.0f;                     // share of the cycle a foot is on the ground
    float StepMiddle = 0.0f;               // y of the ball half way through the stance
    float Travel = 0.0f;                   // how far the ball moves back during the stance
    float Lift = 0.0f;                     // height of the swing
    float LeanDown = 0.0f, LeanUp = 0.0f;  // the metatarsus's lean at touch-down and at lift-off
    float LeanFold = 0.0f;                 // extra lean half way through the swing, the foot tucked up
    float ToeCurl = 0.0f;                  // toes' droop half way through the swing
};

// The foot at `phase` in [0, 1) of its own cycle. On the ground the ball moves back at a steady
// pace; in the air it swings forward on a curve whose ends match that pace, so nothing jerks.
FootPlacement FootAt(const Gait& g, float phase) {
    const float front = g.StepMiddle - 0.5f * g.Travel, back = g.StepMiddle + 0.5f * g.Travel;
    const float ground = kGroundZ + kToeThickness;
    if (phase < g.Duty) {
        const float s = phase / g.Duty;
        return {{front + g.Travel * s, ground}, glm::mix(g.LeanDown, g.LeanUp, s), 0.0f};
    }
    const float s = (phase - g.Duty) / (1.0f - g.Duty);
    const float share = (1.0f - g.Duty) / g.Duty;  // stance pace in swing units
    const float y = Hermite(back, front, g.Travel * share, g.Travel * share, s);
    const float leanPace = (g.LeanUp - g.LeanDown) * share;
    const float lean = Hermite(g.LeanUp, g.LeanDown, leanPace, leanPace, s) + g.LeanFold * Bump(s);
    return {{y, ground + g.Lift * Bump(s)}, lean, g.ToeCurl * Bump(s)};
}

float Frac(float x) { return x - std::floor(x); }

// How a cycle moves the trunk, tail, neck and head, as sine amplitudes (radians, units).
struct Sway {
    float Bob = 0.0f, BobPhase = 0.0f;     // up and down twice a cycle, highest at BobPhase
    float Pitch = 0.0f;                    // the pelvis nodding twice a cycle
    float Lean = 0.0f;                     // constant nose-down pitch of the pelvis
    float Yaw = 0.0f, Roll = 0.0f;         // once a cycle: hips towards the leading leg, body over the stance leg
    float TailYaw = 0.0f, TailLag = 0.0f;  // a wave down the tail, each bone lagging the last
    float TailLift = 0.0f;                 // constant raise of the tail at its root (negative lowers)
    float NeckReach = 0.0f;                // constant forward pitch of the neck
    float HeadDip = 0.0f;                  // share of the body's and neck's pitch the head keeps (nose down)
    float Jaw = 0.0f, JawFlutter = 0.0f;   // opening, and its breathing twice a cycle
    float ArmSwing = 0.0f, ArmTuck = 0.0f;
    float Sink = 0.0f;                     // constant lowering of the pelvis
};

// Each vertex follows one bone, so a joint bent far folds the skin on its inner side; a pitch of
// the neck is shared between its two joints, the thinner one taking more.
void BendNeck(PoseDraft& d, float pitch) {
    d.Rotation[kNeck1].x += 0.4f * pitch;
    d.Rotation[kNeck2].x += 0.6f * pitch;
}

PoseDraft CyclePose(const Gait& gait, const Sway& w, float t) {
    PoseDraft d;
    const float once = kTwoPi * t, twice = 2.0f * kTwoPi * t;
    const float bob = std::cos(2.0f * kTwoPi * (t - w.BobPhase));
    d.PelvisShift = {0.0f, 0.0f, w.Bob * bob - w.Sink};
    d.Rotation[kPelvis] = {w.Lean + w.Pitch * std::sin(twice), w.Roll * std::cos(kTwoPi * (t - gait.Duty * 0.5f)),
                           -w.Yaw * std::cos(once)};
    // The trunk turns back against the hips, so the shoulders swing less.
    d.Rotation[kSpine] = {0.0f, -0.4f * w.Roll * std::cos(kTwoPi * (t - gait.Duty * 0.5f)), 0.35f * w.Yaw * std::cos(once)};
    d.Rotation[kChest] = {0.0f, 0.0f, 0.35f * w.Yaw * std::cos(once)};
    // The head swings against the tail: the neck takes back more than the hips gave. The neck
    // nods against the hips, and the head keeps its eyes nearly level.
    const float nod = -0.5f * w.Pitch * std::sin(twice);
    d.Rotation[kNeck1] = {0.0f, 0.0f, 0.5f * w.Yaw * std::cos(once)};
    d.Rotation[kNeck2] = {0.0f, 0.0f, 0.5f * w.Yaw * std::cos(once)};
    BendNeck(d, w.NeckReach + nod);
    d.Rotation[kHead] = {-(1.0f - w.HeadDip) * (w.Lean + w.NeckReach) - w.Pitch * std::sin(twice) - nod, 0.0f,
                         0.4f * w.Yaw * std::cos(once)};
    d.Rotation[kJaw] = {w.Jaw + w.JawFlutter * std::sin(twice), 0.0f, 0.0f};
    const int tail[] = {kTail1, kTail2, kTail3, kTail4, kTail5};
    for (int k = 0; k < 5; ++k) {
        const float lag = w.TailLag * static_cast<float>(k + 1);
        // The tail's root takes back the body's lean, over two joints.
        const float level = k == 0 ? 0.6f : k == 1 ? 0.4f : 0.0f;
        d.Rotation[tail[k]] = {level * (w.TailLift - w.Lean) - 0.6f * w.Pitch * std::sin(twice - lag),
                               0.0f, w.TailYaw * (0.6f + 0.15f * static_cast<float>(k)) * std::cos(once - lag)};
    }
    for (const Side side : {Side::Left, Side::Right}) {
        const float sign = SideSign(side);
        const float swing = w.ArmSwing * sign * std::cos(once);
        d.Rotation[side == Side::Left ? kUpperArmL : kUpperArmR] = {w.ArmTuck * 0.5f + swing, 0.0f, 0.0f};
        d.Rotation[side == Side::Left ? kForearmL : kForearmR] = {-w.ArmTuck + 0.5f * swing, 0.0f, 0.0f};
    }
    d.Feet[0] = FootAt(gait, Frac(t));
    d.Feet[1] = FootAt(gait, Frac(t + 0.5f));
    return d;
}

std::vector<smd::Frame> Sample(int frames, const auto& poseAt) {
    std::vector<smd::Frame> out;
    for (int k = 0; k < frames; ++k) out.push_back(Realise(poseAt(static_cast<float>(k) / static_cast<float>(frames))));
    return out;
}

// A periodic curve through (time, value) keys in [0, 1), smooth across the wrap.
class Loop {
public:
    struct Key {
        float Time, Value;
    };
    explicit Loop(std::vector<Key> keys) : keys_(std::move(keys)) {}

    [[nodiscard]] float operator()(float t) const {
        const int n = static_cast<int>(keys_.size());
        // Key k of the endless repetition: its time and value.
        const auto key = [&](int k) {
            const int lap = static_cast<int>(std::floor(static_cast<float>(k) / static_cast<float>(n)));
            const Key& base = keys_[static_cast<std::size_t>(k - lap * n)];
            return Key{base.Time + static_cast<float>(lap), base.Value};
        };
        int i = n - 1;
        while (i > 0 && keys_[static_cast<std::size_t>(i)].Time > t) --i;
        const Key a = key(i - 1), b = key(i), c = key(i + 1), e = key(i + 2);
        const float span = c.Time - b.Time;
        const float mb = (c.Value - a.Value) / (c.Time - a.Time) * span;
        const float mc = (e.Value - b.Value) / (e.Time - b.Time) * span;
        return Hermite(b.Value, c.Value, mb, mc, (t - b.Time) / span);
    }

private:
    std::vector<Key> keys_;  // times ascending from 0
};

}  // namespace

std::vector<smd::Frame> WalkFrames() {
    static constexpr Gait kGait{.Duty = 0.55f, .StepMiddle = -8.0f, .Travel = 100.0f, .Lift = 16.0f, .LeanDown = 0.26f,
                         .LeanUp = 0.78f, .LeanFold = 0.35f, .ToeCurl = 0.45f};
    static constexpr Sway kSway{.Bob = 2.0f, .BobPhase = 0.275f, .Pitch = 0.025f, .Yaw = 0.07f, .Roll = 0.045f, .TailYaw = 0.07f,
                         .TailLag = 0.45f, .Jaw = 0.03f, .JawFlutter = 0.015f, .ArmSwing = 0.1f, .ArmTuck = 0.2f};
    return Sample(kWalkFrames, [](float t) { return CyclePose(kGait, kSway, t); });
}

namespace {

// Lower and longer, head forward, highest in the flight between two stances.
constexpr Gait kRunGait{.Duty = 0.36f, .StepMiddle = -10.0f, .Travel = 100.0f, .Lift = 28.0f, .LeanDown = 0.3f,
                        .LeanUp = 0.85f, .LeanFold = 0.55f, .ToeCurl = 0.7f};
constexpr Sway kRunSway{.Bob = 3.5f, .BobPhase = 0.43f, .Pitch = 0.04f, .Lean = 0.12f, .Yaw = 0.045f, .Roll = 0.03f,
                        .TailYaw = 0.05f, .TailLag = 0.35f, .TailLift = 0.03f, .NeckReach = 0.25f, .HeadDip = 0.45f,
                        .Jaw = 0.14f, .JawFlutter = 0.04f, .ArmSwing = 0.05f, .ArmTuck = 0.6f, .Sink = 4.0f};

}  // namespace

std::vector<smd::Frame> RunFrames() {
    return Sample(kRunFrames, [](float t) { return CyclePose(kRunGait, kRunSway, t); });
}

std::vector<smd::Frame> ChargeFrames() {
    // The run's strides, the body crouched and drawn back as for the bite, pitched a little more
    // nose-down, the neck lower and the mouth opening: the head comes in near the hero's eye, where
    // the bite will strike. Pitched further, or with the head raised against the neck, the skin
    // folds inside out.
    Sway sway = kRunSway;
    sway.Lean = kChargeLean;
    sway.Sink = kChargeSink;
    sway.NeckReach = kChargeNeck;
    sway.HeadDip = kChargeHeadDip;
    sway.Jaw = 0.3f;
    return Sample(kRunFrames, [&](float t) {
        PoseDraft d = CyclePose(kRunGait, sway, t);
        d.PelvisShift.y += kStandBack;
        for (FootPlacement& foot : d.Feet) foot.Ball.x += kStandBack;
        return d;
    });
}

std::vector<smd::Frame> ActionFrames() {
    // The bite is aimed at a hero just inside reach (119 units ahead of the origin, the eye 77
    // above the ground, far below the head's height when walking): the dinosaur stands back from
    // its origin, crouches nose-down and curls its neck, so that the jaws strike at that eye from
    // in front of it, and stays low between snaps.
    constexpr float kCrouch = 40.0f, kLean = 0.12f, kNeckDown = 0.3f, kHeadUp = 0.25f;
    // Draw back with the mouth opening (to 0.35), lunge (to 0.5), snap shut (at 0.52: the game
    // hurts the hero there, creatures/u_Dino.cpp), shake, recover.
    const Loop surge({{0.0f, 0.0f}, {0.3f, 6.0f}, {0.5f, -12.0f}, {0.62f, -10.0f}, {0.85f, -1.0f}});
    const Loop sink({{0.0f, 0.0f}, {0.3f, 1.0f}, {0.5f, -4.0f}, {0.65f, -3.0f}, {0.88f, -1.0f}});
    const Loop pitch({{0.0f, 0.0f}, {0.3f, -0.04f}, {0.5f, 0.08f}, {0.65f, 0.06f}, {0.9f, 0.01f}});
    const Loop neck({{0.0f, 0.0f}, {0.3f, -0.08f}, {0.48f, 0.1f}, {0.65f, 0.07f}, {0.9f, 0.01f}});
    const Loop head({{0.0f, 0.0f}, {0.3f, -0.04f}, {0.48f, 0.04f}, {0.6f, 0.06f}, {0.9f, 0.0f}});
    const Loop jaw({{0.0f, 0.02f}, {0.15f, 0.15f}, {0.35f, 0.68f}, {0.46f, 0.74f}, {0.52f, 0.0f}, {0.7f, 0.0f},
                    {0.85f, 0.03f}});
    const Loop shake({{0.0f, 0.0f}, {0.58f, 0.0f}, {0.66f, 0.13f}, {0.74f, -0.13f}, {0.82f, 0.07f}, {0.9f, 0.0f}});
    const Loop tail({{0.0f, 0.0f}, {0.3f, 0.05f}, {0.5f, -0.03f}, {0.7f, -0.02f}, {0.92f, 0.0f}});
    const Loop arms({{0.0f, 0.0f}, {0.3f, 0.1f}, {0.5f, -0.35f}, {0.7f, -0.2f}, {0.92f, 0.0f}});
    return Sample(kActionFrames, [&](float t) {
        PoseDraft d;
        d.PelvisShift = {0.0f, kStandBack + surge(t), sink(t) - kCrouch};
        d.Rotation[kPelvis] = {kLean + pitch(t), 0.0f, 0.0f};
        d.Rotation[kSpine] = {0.3f * pitch(t), 0.0f, 0.0f};
        d.Rotation[kNeck1] = {0.0f, 0.0f, 0.3f * shake(t)};
        d.Rotation[kNeck2] = {0.0f, 0.0f, 0.5f * shake(t)};
        BendNeck(d, kNeckDown + neck(t));
        d.Rotation[kHead] = {head(t) - kHeadUp - 0.4f * pitch(t), 0.0f, shake(t)};
        d.Rotation[kJaw] = {std::max(jaw(t), 0.0f), 0.0f, 0.0f};  // a snap may overshoot: never through the skull
        const int tailBones[] = {kTail1, kTail2, kTail3, kTail4, kTail5};
        for (int k = 0; k < 5; ++k) {
            const float wave = 0.04f * std::sin(kTwoPi * t - 0.5f * static_cast<float>(k));
            // The tail's root takes back most of the lean, so the tail stays off the ground.
            const float level = k == 0 ? -0.25f * kLean : k == 1 ? -0.25f * kLean : 0.0f;
            d.Rotation[tailBones[k]] = {level + (k == 0 ? tail(t) : 0.25f * tail(t)), 0.0f, wave};
        }
        for (const Side side : {Side::Left, Side::Right}) {
            d.Rotation[side == Side::Left ? kUpperArmL : kUpperArmR] = {arms(t), 0.0f, 0.0f};
            d.Rotation[side == Side::Left ? kForearmL : kForearmR] = {-0.2f + 0.5f * arms(t), 0.0f, 0.0f};
        }
        // A braced stance under the body, the left foot a little ahead.
        d.Feet[0] = {{kRestBall.x + kStandBack - 10.0f, kRestBall.y}, kRestFootLean, 0.0f};
        d.Feet[1] = {{kRestBall.x + kStandBack + 6.0f, kRestBall.y}, kRestFootLean, 0.0f};
        return d;
    });
}

}  // namespace datagen::dino
