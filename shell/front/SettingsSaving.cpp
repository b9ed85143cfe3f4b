#include "shell/front/SettingsSaving.h"

#include "shell/files/ControlsWriter.h"
#include "shell/files/Setup.h"

namespace {

// A field the screen changed: into the options in play and into the file's. One it left alone
// keeps the file's value, so a switch of the command line stays this run's.
template <class T>
void Take(T PlayerOptions::*field, const T& value, PlayerOptions& playing, PlayerOptions& file) {
    if (playing.*field == value) return;
    playing.*field = value;
    file.*field = value;
}

}  // namespace

void SaveSettingsChange(const SettingsValues& values, SettingsChange change, PlayerOptions& playing,
                        PlayerOptions& file) {
    if (change == SettingsChange::Volumes) {
        MusicVolume = values.MusicVolume;
        SoundVolume = values.SoundVolume;
        SaveSetup();
        return;
    }
    if (change != SettingsChange::Controls && change != SettingsChange::Language) return;
    Take(&PlayerOptions::MouseSensitivity, values.MouseSensitivity, playing, file);
    Take(&PlayerOptions::InvertLook, values.InvertLook, playing, file);
    Take(&PlayerOptions::AutoPause, values.AutoPause, playing, file);
    Take(&PlayerOptions::Gentle, values.Gentle, playing, file);
    Take(&PlayerOptions::SoundCaptions, values.SoundCaptions, playing, file);
    Take(&PlayerOptions::Keys, values.Keys, playing, file);
    if (change == SettingsChange::Language) playing.ChosenLanguage = file.ChosenLanguage = values.Language;
    SaveControls(file);
}
