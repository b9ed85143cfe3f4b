/*
 * Turns the difference between two successive snapshots of the game into a list of sound events.
 * ViewOf copies what matters out of the game, and Step compares that copy with last_, the one from
 * the call before. One-off sounds come from changes between the two, while loops follow a
 * condition through Hold. No audio is played here: the caller gets the events and acts on them.
 * Step fits one call per game step, since distances are judged per call.
 */
#include "creatures/u_Sounds.h"

#include "creatures/u_Cycle.h"
#include "creatures/u_Dino.h"
#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "creatures/u_Obj.h"

#include <algorithm>
#include <cmath>

namespace {

// A mushroom that moved was eaten (it only ever moves then).
constexpr float kMovedFood = 1.0f;
// More than this in one step is no walk but a jump of the game's state (a new game, a test).
constexpr float kMostInOneStep = 50.0f;
// Per step at 1/60 s: walking is 4.5 units, sprinting twice that.
constexpr float kSprintPerStep = 6.75f;

}  // namespace

// Settings from 0 to 10 map to 0 to 1, so 7 gives 0.7; anything higher counts as 10.
float VolumeGain(std::uint8_t setting) { return static_cast<float>(std::min<int>(setting, 10)) / 10.0f; }

TSoundView ViewOf(const TGame& game) {
    TSoundView v;
    const THero& hero = *game.Hero;
    const glm::mat4 eye = hero.Camera->AbsoluteMatrix();
    // The fourth column of the matrix is the camera's position. The directions below use w = 0,
    // which leaves that position out, and are normalized so that scaling in the matrix does not
    // matter.
    v.Ear.Position = glm::vec3(eye[3]);
    v.Ear.Forward = glm::normalize(glm::vec3(eye * glm::vec4(0, 0, -1, 0)));
    v.Ear.Up = glm::normalize(glm::vec3(eye * glm::vec4(0, 1, 0, 0)));
    v.HeroFeet = hero.Position;
    v.HeroGround = hero.Ground;
    v.HeroVertSpeed = hero.VertSpeed;
    v.Live = hero.Live;
    v.HurtCooldown = hero.HurtCooldown;
    v.InWater = hero.Map->Tiles[hero.CellRow][hero.CellCol]->IsWater;

    const TDino& dino = *game.Dino;
    v.DinoActive = dino.Visible && dino.Life > 0;
    v.DinoFeet = dino.Position + glm::vec3(0, dino.FootOffset, 0);
    // A point 90 units ahead of the body along its heading and 40 above its origin; roars and
    // snaps come from here.
    v.DinoHead = dino.Position + glm::vec3(90 * dino.SinHeading, 40, 90 * dino.CosHeading);
    v.DinoAwake = dino.SleepSteps <= 0;
    // Sleep and a missing animation are ruled out first, so a sleeping dinosaur makes no footsteps
    // whatever animation it holds.
    v.DinoGait = !v.DinoAwake || dino.CurrentAnim == nullptr ? TGait::Other
                 : dino.CurrentAnim == dino.WalkAnim ? TGait::Walk
                 : dino.Running()                    ? TGait::Run  // the charge has the run's strides
                                                     : TGait::Other;
    v.DinoPhase = CyclePhase(dino);
    for (std::size_t i = 0; i < v.Food.size(); ++i) v.Food[i] = game.Food[i]->Position;
    return v;
}

void TSounds::Play(TSound sound, glm::vec3 position, float gain, bool relative) {
    events_.push_back({TSoundEvent::TKind::Play, sound, position, gain, relative});
}

void TSounds::Stop(TSound sound) { events_.push_back({TSoundEvent::TKind::Stop, sound, {}, 0, false}); }

// Acts only when the wanted state differs from the one noted in playing_, so it can be called
// every step without restarting the loop. Position and gain therefore count only at the start: a
// new gain does not reach a loop that is already playing.
void TSounds::Hold(TSound loop, bool on, glm::vec3 position, float gain, bool relative) {
    bool& playing = playing_[static_cast<std::size_t>(loop)];
    if (on == playing) return;
    playing = on;
    if (on) {
        Play(loop, position, gain, relative);
    } else {
        Stop(loop);
    }
}

void TSounds::DinoSounds(const TSoundView& now) {
    // Both snapshots must show an active dinosaur, so one that has just appeared is not compared
    // with its inactive state.
    if (!now.DinoActive || !last_.DinoActive) return;
    const float gain = DinoStepGain * volumes_.Effects;
    const TSound step = now.DinoGait == TGait::Run ? TSound::DinoRunStep : TSound::DinoWalkStep;
    if (now.DinoAwake && !last_.DinoAwake) Play(TSound::Roar, now.DinoHead, RoarGain * volumes_.Effects, false);
    if (now.DinoGait != last_.DinoGait) {
        // A new cycle starts with a foot coming down.
        if (now.DinoGait != TGait::Other) Play(step, now.DinoFeet, gain, false);
        // Only a change from walk to run roars here. A dinosaur that wakes straight into a run
        // comes from Other, so it roars once, for waking.
        if (last_.DinoGait == TGait::Walk && now.DinoGait == TGait::Run) {
            Play(TSound::Roar, now.DinoHead, RoarGain * volumes_.Effects, false);
        }
    } else if (now.DinoGait != TGait::Other) {
        for (const double mark : DinoFootfallPhases) {
            if (CrossedMark(last_.DinoPhase, now.DinoPhase, mark)) Play(step, now.DinoFeet, gain, false);
        }
    }
    // Tick only lowers the cool-down and a landed hit raises it, so a rise means a bite that
    // counted. Bites lost to the cool-down stay silent.
    if (now.HurtCooldown > last_.HurtCooldown) Play(TSound::Snap, now.DinoHead, SnapGain * volumes_.Effects, false);
}

void TSounds::HeroSounds(const TSoundView& now) {
    const bool onGround = now.HeroFeet.y <= now.HeroGround;
    const bool wasOnGround = last_.HeroFeet.y <= last_.HeroGround;
    // Decided once, at take-off, and kept until the landing, when the vertical speed no longer
    // tells a jump from a fall.
    if (wasOnGround && !onGround) jumping_ = now.HeroVertSpeed > 0;  // walking off a ledge is no jump
    if (!wasOnGround && onGround) {
        if (jumping_) Play(TSound::Landing, BelowEar, LandingGain * volumes_.Effects, true);
        jumping_ = false;
        stride_ = 0;
    }

    const glm::vec2 moved(now.HeroFeet.x - last_.HeroFeet.x, now.HeroFeet.z - last_.HeroFeet.z);
    const float distance = glm::length(moved);
    // Only ground covered on foot adds to the stride; standing still, being in the air or a jump
    // of the state adds nothing.
    if (onGround && distance > 0 && distance < kMostInOneStep) {
        // A diagonal walk of about 6.4 units still counts as walking; a straight sprint covers 9.
        const bool sprinting = distance > kSprintPerStep;
        const float stride = sprinting ? SprintStride : WalkStride;
        stride_ += distance;
        if (stride_ >= stride) {
            // The remainder carries over, so the steps keep their average spacing: with a stride
            // of 80, a sum of 83 would leave 3.
            stride_ = std::fmod(stride_, stride);
            Play(TSound::HeroStep, BelowEar, (sprinting ? HeroSprintGain : HeroWalkGain) * volumes_.Effects, true);
        }
    }

    for (std::size_t i = 0; i < now.Food.size(); ++i) {
        if (glm::length(now.Food[i] - last_.Food[i]) > kMovedFood) {
            // The item already lies elsewhere, so the sound comes from its old place.
            Play(TSound::Crunch, last_.Food[i], CrunchGain * volumes_.Effects, false);
        }
    }
}

// Without this the next Step would compare two worlds, and every food item that lies elsewhere
// would crunch. Loops are left alone and play on across the change.
void TSounds::NewGame() {
    started_ = false;
    jumping_ = false;
    stride_ = 0;
}

void TSounds::SetVolumes(TSoundVolumes volumes) {
    volumes_ = volumes;
    // Running loops keep their old gain until the next Step restarts them.
    loopsStale_ = true;
}

// The returned list is the member itself, so it holds only until the next call clears it.
const std::vector<TSoundEvent>& TSounds::Step(const TSoundView& now) {
    events_.clear();
    if (loopsStale_) {
        loopsStale_ = false;
        // Stopping the loops here lets the Hold calls below start them again with the new volumes,
        // in the same list and after the stops. Loops that were not playing add no event.
        for (int i = 0; i < SoundCount; ++i) {
            const auto sound = static_cast<TSound>(i);
            if (IsLoop(sound)) Hold(sound, false, {}, 0, false);
        }
    }
    // The first step after the start or after NewGame has nothing to compare with; it only sets
    // the loops and fills last_.
    if (started_) {
        DinoSounds(now);
        HeroSounds(now);
    }
    started_ = true;
    Hold(TSound::Wind, true, {0, 0, 0}, WindGain * volumes_.Music, true);
    Hold(TSound::Water, now.InWater, BelowEar, WaterGain * volumes_.Effects, true);
    // The heart stops with the game: nothing beats once Live is below 0.
    Hold(TSound::Heartbeat, now.Live < HeartbeatBelow && now.Live >= 0, {0, 0, 0}, HeartbeatGain * volumes_.Effects,
         true);
    // Must come after all the comparisons, which still need the previous snapshot.
    last_ = now;
    return events_;
}
