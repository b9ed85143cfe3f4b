// The game's sounds on the sound device: after each game step, what the step changed starts or
// stops sounds, and the ear follows the hero's view. Without a device it plays silently.
#pragma once

#include "creatures/u_Sounds.h"
#include "platform/audio/Mixer.h"

#include <array>
#include <memory>
#include <string>

class TGame;

class SoundPlayer {
public:
    // Reads every sound file from `folder` (with its trailing "/"); a missing or broken one throws
    // scene::LoadError naming it. Then opens the sound device; without one, or when OpenAL fails,
    // it says so once on stderr and every step is silent.
    SoundPlayer(const std::string& folder, TSoundVolumes volumes);

    // After a game step: starts and stops the step's sounds and moves the listener. The step's
    // events (TSounds::Step) come back, played or not, for what else follows the sounds.
    const std::vector<TSoundEvent>& Step(const TGame& game);
    // The same from a view of the game.
    const std::vector<TSoundEvent>& Step(const TSoundView& view);

    // A new world: its first step sets the state to compare with, so nothing sounds for the jump
    // from the old one (mushrooms, the dinosaur, the hero all move at once).
    void NewGame() { sounds_.NewGame(); }

    // The volume settings changed: heard from the next step on.
    void SetVolumes(TSoundVolumes volumes) { sounds_.SetVolumes(volumes); }

    // The game's pause: every sound holds where it is, and plays on when the game does.
    void SetPaused(bool on) {
        if (mixer_) mixer_->SetPaused(on);
    }

    [[nodiscard]] bool Silent() const { return mixer_ == nullptr; }

private:
    TSounds sounds_;
    std::unique_ptr<audio::Mixer> mixer_;
    std::array<int, SoundCount> buffers_{};
};

// The mixer's fading with distance for the game's world units.
[[nodiscard]] audio::Attenuation GameAttenuation();
