// Which sounds the game makes: decided once per game step from what the game shows and what
// changed since the step before, so the same steps make the same sounds at any frame rate.
// Plain data only; the shell hands the events to the mixer.
#pragma once

#include "creatures/FoodCount.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

class TGame;

enum class TSound : std::uint8_t {
    DinoWalkStep,
    DinoRunStep,
    Roar,
    Snap,
    HeroStep,
    Landing,
    Crunch,
    Water,      // loop
    Heartbeat,  // loop
    Wind,       // loop, the music
};
inline constexpr int SoundCount = 10;

// The files under Data/Sound/, in the order of TSound; the data generator writes them.
inline constexpr std::array<const char*, SoundCount> SoundFiles = {
    "dinowalk.wav", "dinorun.wav", "roar.wav",  "snap.wav",      "herostep.wav",
    "landing.wav",  "crunch.wav",  "water.wav", "heartbeat.wav", "wind.wav"};

[[nodiscard]] constexpr bool IsLoop(TSound s) {
    return s == TSound::Water || s == TSound::Heartbeat || s == TSound::Wind;
}
[[nodiscard]] constexpr const char* SoundFile(TSound s) { return SoundFiles[static_cast<std::size_t>(s)]; }

// Where in its cycle each foot of the dinosaur touches down, as a share of the cycle: the walk and
// run cycles begin with the left foot landing, the right one lands half a cycle later.
inline constexpr std::array<double, 2> DinoFootfallPhases = {0.0, 0.5};

// A setting of 0..10 (above 10 counts as 10) as a gain of 0..1.
[[nodiscard]] float VolumeGain(std::uint8_t setting);

struct TSoundVolumes {
    float Music = 1;   // the wind
    float Effects = 1;  // everything else
};

struct TSoundEvent {
    enum class TKind : std::uint8_t { Play, Stop };  // Play starts a sound (a loop goes on until Stop)
    TKind Kind = TKind::Play;
    TSound Sound = TSound::Wind;
    glm::vec3 Position{0};  // world units; relative to the listener when Relative
    float Gain = 0;
    bool Relative = false;

    friend bool operator==(const TSoundEvent&, const TSoundEvent&) = default;
};

// The ear: at the hero's eye, turning and pitching with the view.
struct TListener {
    glm::vec3 Position{0};
    glm::vec3 Forward{0, 0, -1};
    glm::vec3 Up{0, 1, 0};
};

enum class TGait : std::uint8_t { Walk, Run, Other };

// What the sounds look at, read from the game after a step.
struct TSoundView {
    TListener Ear;
    glm::vec3 HeroFeet{0};
    float HeroGround = 0;
    float HeroVertSpeed = 0;
    float Live = 100;
    int HurtCooldown = 0;  // rises only when a bite hurts
    bool InWater = false;  // the hero's tile is a water pit
    bool DinoActive = true;
    bool DinoAwake = true;  // past its sleep at the start; it roars as it wakes
    glm::vec3 DinoFeet{0};
    glm::vec3 DinoHead{0};  // where the jaws are
    TGait DinoGait = TGait::Walk;
    double DinoPhase = 0;  // 0..1 through the current cycle
    std::array<glm::vec3, FoodCount> Food{};
};

// The view of the game as it stands; reads only.
[[nodiscard]] TSoundView ViewOf(const TGame& game);

class TSounds {
public:
    explicit TSounds(TSoundVolumes volumes) : volumes_(volumes) {}

    // The sounds that start or stop after the step that gave `now`. The list is reused: it holds
    // until the next call. The first call starts the wind and sets the state to compare with.
    const std::vector<TSoundEvent>& Step(const TSoundView& now);
    // Forgets the last view: the next step only sets the state to compare with (the loops go on).
    void NewGame();
    // New volumes from the next step on; the loops that play start again at their new gains.
    void SetVolumes(TSoundVolumes volumes);

    // Base gains at full volume, before the settings scale them.
    static constexpr float DinoStepGain = 1.0f;
    static constexpr float RoarGain = 1.0f;
    static constexpr float SnapGain = 0.9f;
    static constexpr float HeroWalkGain = 0.35f;
    static constexpr float HeroSprintGain = 0.5f;
    static constexpr float LandingGain = 0.6f;
    static constexpr float CrunchGain = 0.7f;
    static constexpr float WaterGain = 0.16f;  // no louder than the wind
    static constexpr float HeartbeatGain = 0.8f;
    static constexpr float WindGain = 0.25f;  // a bed under the effects
    // The hero's stride in world units: one footfall per stride on the ground.
    static constexpr float WalkStride = 110;
    static constexpr float SprintStride = 160;
    static constexpr float HeartbeatBelow = 25;
    // The hero's feet seen from the eye.
    static constexpr glm::vec3 BelowEar{0, -77, 0};

private:
    void Play(TSound sound, glm::vec3 position, float gain, bool relative);
    void Stop(TSound sound);
    void Hold(TSound loop, bool on, glm::vec3 position, float gain, bool relative);
    void DinoSounds(const TSoundView& now);
    void HeroSounds(const TSoundView& now);

    TSoundVolumes volumes_;
    std::vector<TSoundEvent> events_;
    TSoundView last_{};
    bool started_ = false;
    bool jumping_ = false;
    float stride_ = 0;  // distance walked since the last footfall
    std::array<bool, SoundCount> playing_{};  // loops now on
    bool loopsStale_ = false;  // the volumes changed while loops played
};
