// The settings screen without a window: its rows, the one the player is on, what each shows, and
// the change each command makes. The window saves and applies what changed.
#pragma once

#include "shell/front/MenuCommand.h"
#include "shell/input/KeyBindings.h"
#include "shell/text/Translate.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Everything the screen sets, as the files keep it: the volumes and full screen in Setup.ini, the
// rest in Controls.ini.
struct SettingsValues {
    std::uint8_t MusicVolume = 10;  // 0..10
    std::uint8_t SoundVolume = 10;
    bool FullScreen = false;
    float MouseSensitivity = 1;
    bool InvertLook = false;
    bool AutoPause = true;
    bool Gentle = false;
    bool SoundCaptions = false;
    ::Language Language = Language::Russian;
    KeyBindings Keys = DefaultKeyBindings();
};

enum class SettingsRow {
    MusicVolume,
    SoundVolume,
    FullScreen,
    MouseSensitivity,
    InvertLook,
    AutoPause,
    Gentle,
    SoundCaptions,
    Language,
    Done,
    Forward,  // the actions' keys, in Action's order
    Back,
    Left,
    Right,
    Sprint,
    Jump,
};
inline constexpr std::size_t SettingsRowCount = 16;
// The rows of the first column (the settings and Done); the keys make the second.
inline constexpr std::size_t FirstColumnRows = 10;

// What a command changed, for the window to apply and save.
enum class SettingsChange { None, Volumes, FullScreen, Controls, Language, Leave };

// A key as it was pressed: its place, and the letter it types in the player's layout (0 for none).
struct PressedKey {
    SDL_Scancode Place = SDL_SCANCODE_UNKNOWN;
    char Letter = 0;
};

class SettingsMenu {
public:
    explicit SettingsMenu(const SettingsValues& values) : values_(values) {}

    // Up and Down move through the rows (the end of the first column leads into the second), Left
    // and Right step a value, Activate flips a flag or waits for a key, Back leaves. While a key
    // is awaited, Back gives up waiting and nothing else counts.
    SettingsChange Command(MenuCommand command);
    // The key awaited. One the game keeps for itself, or one another action holds, is refused and
    // the wait goes on; any other becomes the action's only key.
    SettingsChange KeyPressed(const PressedKey& key);
    // The mouse over a row.
    void FocusOn(SettingsRow row);

    [[nodiscard]] SettingsRow Focus() const { return focus_; }
    [[nodiscard]] bool AwaitingKey() const { return awaiting_; }
    [[nodiscard]] const SettingsValues& Values() const { return values_; }
    // The full screen as the window has it after a change it could or could not make.
    void SetFullScreen(bool on) { values_.FullScreen = on; }

    // The row's name and its value as shown, in the current language.
    [[nodiscard]] static std::string Label(SettingsRow row);
    [[nodiscard]] std::string Value(SettingsRow row) const;
    // What the screen says under the rows: what to press, the key awaited, or why a key was refused.
    [[nodiscard]] const std::string& Note() const { return note_; }
    [[nodiscard]] std::string Hint() const;

private:
    SettingsChange Step(int by);
    SettingsChange Activate();

    SettingsValues values_;
    SettingsRow focus_ = SettingsRow::MusicVolume;
    bool awaiting_ = false;
    std::string note_;
};

// The action a key row sets, and the row of an action.
[[nodiscard]] bool IsKeyRow(SettingsRow row);
[[nodiscard]] Action ActionOfRow(SettingsRow row);
// The keys as the screen names them: SDL's names, a letter in capitals ("Up, W").
[[nodiscard]] std::string KeysShown(const std::vector<BoundKey>& keys);
// The sensitivities Left and Right step through; a value between them steps to its neighbour.
[[nodiscard]] float NextSensitivity(float now, int by);
