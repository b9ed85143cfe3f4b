/*
 * Keeps one hurt flash at most and one caption slot for each side, all driven by the sound events
 * of a game step. Step first ages what is up and then applies the events in order, so a new cue
 * starts with its full count and a later event normally replaces an earlier one in its slot.
 */
#include "shell/cues/ThreatCues.h"

namespace {

void CountDown(std::optional<ShownCue>& cue) {
    // Lowered before the test: a count of 40 lasts through 39 more steps and is cleared in the
    // 40th.
    if (cue && --cue->StepsLeft <= 0) cue.reset();
}

}  // namespace

void ThreatCues::SetSoundCaptions(bool on) {
    captions_ = on;
    if (!on) shown_ = {};
}

void ThreatCues::Step(const TSoundView& view, const std::vector<TSoundEvent>& events) {
    CountDown(hurt_);
    for (std::optional<ShownCaption>& caption : shown_) {
        if (caption && --caption->Cue.StepsLeft <= 0) caption.reset();
    }
    for (const TSoundEvent& e : events) {
        if (e.Kind != TSoundEvent::TKind::Play) continue;
        if (e.Sound == TSound::Snap) {
            // The bite's side from the dinosaur's body: its jaws may stand over the hero's head.
            hurt_ = ShownCue{SideOf(view.Ear.Position, view.Ear.Forward, view.DinoFeet), FlashSteps, FlashSteps};
            continue;
        }
        // Tested only after the bite, so the flash appears even with captions off.
        if (!captions_) continue;
        const bool roar = e.Sound == TSound::Roar;
        const bool footfall = e.Sound == TSound::DinoWalkStep || e.Sound == TSound::DinoRunStep;
        if (!roar && !footfall) continue;
        if (footfall && glm::length(e.Position - view.Ear.Position) > FootfallsHeardWithin) continue;
        const CueSide side = SideOf(view.Ear.Position, view.Ear.Forward, e.Position);
        std::optional<ShownCaption>& slot = shown_[static_cast<std::size_t>(side)];
        // A roar stays up its whole time over the footfalls that follow it.
        if (footfall && slot && slot->Sound == HeardSound::Roar) continue;
        slot = ShownCaption{{side, CaptionSteps, CaptionSteps}, roar ? HeardSound::Roar : HeardSound::Footfalls};
    }
}

void ThreatCues::NewGame() {
    hurt_.reset();
    shown_ = {};
}
