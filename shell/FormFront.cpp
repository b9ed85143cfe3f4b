// The main window's start and settings screens: shown before the first game and from the pause,
// fed the events while up, and what the settings screen changes applied and saved at once.
#include "shell/Main.h"

#include "creatures/u_Game.h"
#include "creatures/u_Hero.h"
#include "shell/layout/PanelLook.h"
#include "shell/SoundPlayer.h"
#include "shell/files/ControlsFile.h"
#include "shell/front/SettingsSaving.h"
#include "shell/files/IoError.h"
#include "shell/files/Setup.h"

#include <cstdio>
#include <exception>

namespace {

// How the start screen names the file: by its name, the folder said on stderr.
std::string ProblemShown(std::string line) {
    const std::string path = FullPathOf(ControlsFileName);
    if (line.compare(0, path.size(), path) == 0) line.replace(0, path.size(), ControlsFileName);
    return line;
}

}  // namespace

void TmForm::ShowStartScreen() {
    front_.ShowStart();
    // The hero's stats as the first tick will show them: the bar's zeros would say nothing true.
    const THero& hero = *run_->Game().Hero;
    ShowStats(run_->Status(), hero.Live, hero.Eat, hero.Water, hero.Power);
    FreeMouse(true);
    front_.ShowProblem(ProblemShown(controlsProblem_), [this](const std::string& text) {
        return painter_->Paint(PanelTextFont(), text).Width;
    });
}

void TmForm::OpenSettings() {
    front_.OpenSettings({.MusicVolume = MusicVolume,
                         .SoundVolume = SoundVolume,
                         .FullScreen = window_->IsFullScreen(),
                         .MouseSensitivity = Options.MouseSensitivity,
                         .InvertLook = Options.InvertLook,
                         .AutoPause = Options.AutoPause,
                         .Gentle = Options.Gentle,
                         .SoundCaptions = Options.SoundCaptions,
                         .Language = Options.ChosenLanguage.value_or(CurrentLanguage()),
                         .Keys = Options.Keys});
}

bool TmForm::FrontEvent(const SDL_Event& event) {
    if (!front_.Up()) {
        // The pause screen's ways into the settings besides Tab: its button and the pad's Y.
        const bool click = event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT &&
                           pauseButton_.Holds(event.button.x, event.button.y);
        const bool padY = event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_Y;
        if (!paused_ || !(click || padY)) return false;
        OpenSettings();
        return true;
    }
    const FrontOutcome outcome = front_.HandleEvent(event, clientWidth_, clientHeight_, StatusBarHeight);
    switch (outcome.What) {
        case FrontOutcome::Kind::Play:
            // While recording, the game keeps the rules it was begun with; one whose rules the
            // start screen changed begins again before its first step.
            if (run_->Game().Gentle() != session_->Gentle()) run_->NewGame();
            FreeMouse(false);
            break;
        case FrontOutcome::Kind::Quit: terminated_ = true; break;
        case FrontOutcome::Kind::OpenSettings: OpenSettings(); break;
        case FrontOutcome::Kind::Changed: ApplySettings(outcome.Change); break;
        case FrontOutcome::Kind::None: break;
    }
    return outcome.Taken;
}

void TmForm::ApplySettings(SettingsChange change) {
    SettingsMenu& menu = *front_.Settings();
    const SettingsValues& v = menu.Values();
    if (change == SettingsChange::FullScreen) {
        // F11's own way: toggled and stored in Setup.ini at once.
        if (v.FullScreen != window_->IsFullScreen()) ToggleFullScreen();
        menu.SetFullScreen(window_->IsFullScreen());
        return;
    }
    try {
        SaveSettingsChange(v, change, Options, fileOptions_);
    } catch (const std::exception& e) {
        // Losing a setting is no reason to stop playing: it holds for this run.
        std::fprintf(stderr, "the settings were not saved: %s\n", e.what());
        std::fflush(stderr);
    }
    if (change == SettingsChange::Volumes) {
        if (sound_) sound_->SetVolumes({VolumeGain(MusicVolume), VolumeGain(SoundVolume)});
        return;
    }
    if (change == SettingsChange::Language) UseLanguage(v.Language);
    controls_->Use(Options);
    cues_.SetSoundCaptions(Options.SoundCaptions);
    // A recorded game keeps the rules it began with; the next one takes the new.
    session_->SetGentle(Options.Gentle);
    if (!session_->Recording() && !session_->Replaying()) run_->Game().SetGentle(Options.Gentle);
}

void TmForm::DrawFront() {
    if (!front_.Up()) {
        if (!paused_ || !help_.Keys->Visible) return;
        pauseButton_.Layout(help_.Keys->Bounds());
        overlay_->Draw(pauseButton_.Panel(), clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_);
        return;
    }
    // F11 may have changed the full screen under the settings.
    if (SettingsMenu* menu = front_.Settings()) menu->SetFullScreen(window_->IsFullScreen());
    front_.Draw(*overlay_, bestSteps_, clientWidth_, clientHeight_, pixelsWide_, pixelsHigh_, StatusBarHeight);
}
