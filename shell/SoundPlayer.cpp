#include "shell/SoundPlayer.h"

#include "platform/audio/AudioError.h"
#include "platform/audio/WavFile.h"

#include <cstdio>
#include <vector>

audio::Attenuation GameAttenuation() {
    // Full loudness within a tile; beyond, inverse distance: the dinosaur at 2,000 units is a fifth
    // as loud as beside the hero, its footfalls still above the wind (docs/sound.md). Out to the
    // maze's diagonal (about 18,000 units), so the far footfalls grow louder as it comes.
    return {.Reference = 400, .Max = 18000, .Rolloff = 1};
}

SoundPlayer::SoundPlayer(const std::string& folder, TSoundVolumes volumes) : sounds_(volumes) {
    std::vector<audio::Pcm> files;
    files.reserve(SoundCount);
    // Stands outside the try, so a bad file stops construction even on a machine without a sound
    // device.
    for (const char* name : SoundFiles) files.push_back(audio::LoadWav(folder + name));
    try {
        mixer_ = std::make_unique<audio::Mixer>(GameAttenuation());
        for (std::size_t i = 0; i < files.size(); ++i) buffers_[i] = mixer_->AddBuffer(files[i]);
    } catch (const audio::AudioError& e) {
        // The mixer may already exist when AddBuffer throws; dropping it avoids playing with half
        // the buffers filled.
        mixer_.reset();
        std::fprintf(stderr, "Grallow: no sound (%s); playing silently\n", e.what());
        std::fflush(stderr);
    }
}

const std::vector<TSoundEvent>& SoundPlayer::Step(const TGame& game) { return Step(ViewOf(game)); }

const std::vector<TSoundEvent>& SoundPlayer::Step(const TSoundView& view) {
    const std::vector<TSoundEvent>& events = sounds_.Step(view);
    if (mixer_ == nullptr) return events;
    mixer_->SetListener(view.Ear.Position, view.Ear.Forward, view.Ear.Up);
    for (const TSoundEvent& e : events) {
        const int buffer = buffers_[static_cast<std::size_t>(e.Sound)];
        if (e.Kind == TSoundEvent::TKind::Stop) {
            mixer_->StopLoop(buffer);
        } else if (IsLoop(e.Sound)) {
            mixer_->StartLoop(buffer, e.Position, e.Gain, e.Relative);
        } else {
            mixer_->Play(buffer, e.Position, e.Gain, e.Relative);
        }
    }
    return events;
}
