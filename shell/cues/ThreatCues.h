// What the player sees of the dinosaur's threat besides the dinosaur: a flash at the edge of the
// view on the side a bite came from, and, when the player asks for them, captions of its footfalls
// and roar on the side they come from. Kept in game steps, so a pause holds them; decided from
// the sounds each step makes (creatures/u_Sounds.h), so a cue goes with every sound it stands for.
#pragma once

#include "creatures/u_Sounds.h"
#include "shell/cues/CueSide.h"

#include <array>
#include <optional>
#include <vector>

// A flash or caption that is up: its side and how many steps it has left.
struct ShownCue {
    CueSide Side = CueSide::Front;
    int StepsLeft = 0;
    int Steps = 1;  // all it had when it came
    [[nodiscard]] float Left() const { return static_cast<float>(StepsLeft) / static_cast<float>(Steps); }
};

enum class HeardSound { Footfalls, Roar };

struct ShownCaption {
    ShownCue Cue;
    HeardSound Sound = HeardSound::Footfalls;
};

class ThreatCues {
public:
    static constexpr int FlashSteps = 40;    // 2/3 s
    static constexpr int CaptionSteps = 60;  // a second after the last footfall
    // Footfalls farther than this are too faint to mark (a fifth as loud as beside the hero at
    // 2,000 units); the roar is marked from anywhere.
    static constexpr float FootfallsHeardWithin = 2400;

    explicit ThreatCues(bool soundCaptions = false) : captions_(soundCaptions) {}
    void SetSoundCaptions(bool on);

    // After a game step: `events` are the sounds that step started, `view` what they came from.
    void Step(const TSoundView& view, const std::vector<TSoundEvent>& events);
    // A new world: nothing of the old one stays up.
    void NewGame();

    [[nodiscard]] const std::optional<ShownCue>& Hurt() const { return hurt_; }
    // One caption a side at most: the latest sound from there.
    [[nodiscard]] const std::array<std::optional<ShownCaption>, 4>& Captions() const { return shown_; }

private:
    bool captions_;
    std::optional<ShownCue> hurt_;
    std::array<std::optional<ShownCaption>, 4> shown_{};
};
