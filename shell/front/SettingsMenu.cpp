/*
 * Keeps the settings being edited, the focused row and the text of each row, and reports every
 * edit as a SettingsChange telling the caller which group to apply. Command moves the focus or
 * hands the focused row to Step or Activate. Activating a key row sets awaiting_, and from then on
 * KeyPressed decides: it binds the key, or leaves a note and goes on waiting. Key rows, actions
 * and values_.Keys share one order, which the casts between them depend on.
 */
#include "shell/front/SettingsMenu.h"

#include "shell/input/GameKeys.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

constexpr std::uint8_t LoudestVolume = 10;
// Must stay in ascending order, as NextSensitivity searches it by halves.
constexpr std::array<float, 14> Sensitivities{0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.5f, 3, 4, 5, 7, 10};

std::string Stepper(const std::string& value) { return "◄ " + value + " ►"; }

std::string OnOff(bool on) { return on ? Tr("да") : Tr("нет"); }

// The %g format drops trailing zeros, so 1 shows as "1" and 0.25 as "0.25".
std::string SensitivityText(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A binding with a letter is compared by letter alone, one without by place alone. A pressed key
// that types no ASCII letter therefore never matches a letter binding.
bool Holds(const std::vector<BoundKey>& keys, const PressedKey& key) {
    return std::any_of(keys.begin(), keys.end(), [&](const BoundKey& bound) {
        return (bound.Letter == 0 && bound.Place == key.Place) || (bound.Letter != 0 && bound.Letter == key.Letter);
    });
}

// Named by place, just as the row will show the key once KeyPressed has bound it.
std::string PressedName(const PressedKey& key) { return KeysShown({BoundKey{key.Place, 0}}); }

}  // namespace

// Holds only while the key rows come last in SettingsRow, starting with Forward.
bool IsKeyRow(SettingsRow row) { return row >= SettingsRow::Forward; }

// Meaningful for key rows only: Forward gives action 0, the row after it 1, and so on. An earlier
// row would give a negative number.
Action ActionOfRow(SettingsRow row) {
    return static_cast<Action>(static_cast<int>(row) - static_cast<int>(SettingsRow::Forward));
}

// Letter bindings show as capitals and place bindings by SDL's name, so 'w' and the up arrow read
// "W, Up".
std::string KeysShown(const std::vector<BoundKey>& keys) {
    if (keys.empty()) return Tr("не задано");  // not the flags' "нет": another word in English
    std::string text;
    for (const BoundKey& key : keys) {
        if (!text.empty()) text += ", ";
        if (key.Letter != 0) {
            text += static_cast<char>(std::toupper(static_cast<unsigned char>(key.Letter)));
        } else {
            text += SDL_GetScancodeName(key.Place);
        }
    }
    return text;
}

// The present value need not be in the table: from 1.1 a step up gives 1.25 and a step down 1.
// With nothing further that way, `now` itself comes back, which Step recognises as no change.
float NextSensitivity(float now, int by) {
    if (by > 0) {
        const auto above = std::upper_bound(Sensitivities.begin(), Sensitivities.end(), now);
        return above == Sensitivities.end() ? now : *above;
    }
    const auto below = std::lower_bound(Sensitivities.begin(), Sensitivities.end(), now);
    return below == Sensitivities.begin() ? now : *(below - 1);
}

// Each text whole inside Tr, where the catalogue's extractor finds it.
std::string SettingsMenu::Label(SettingsRow row) {
    switch (row) {
        case SettingsRow::MusicVolume: return Tr("Громкость музыки");
        case SettingsRow::SoundVolume: return Tr("Громкость звуков");
        case SettingsRow::FullScreen: return Tr("Полный экран");
        case SettingsRow::MouseSensitivity: return Tr("Чувствительность мыши");
        case SettingsRow::InvertLook: return Tr("Инверсия обзора");
        case SettingsRow::AutoPause: return Tr("Пауза вне окна");
        case SettingsRow::Gentle: return Tr("Щадящая игра");
        case SettingsRow::SoundCaptions: return Tr("Подписи звуков");
        case SettingsRow::Language: return Tr("Язык");
        case SettingsRow::Done: return Tr("Готово");
        case SettingsRow::Forward: return Tr("Вперёд");
        case SettingsRow::Back: return Tr("Назад");
        case SettingsRow::Left: return Tr("Шаг влево");
        case SettingsRow::Right: return Tr("Шаг вправо");
        case SettingsRow::Sprint: return Tr("Бег");
        case SettingsRow::Jump: return Tr("Прыжок");
    }
    return {};
}

std::string SettingsMenu::Value(SettingsRow row) const {
    switch (row) {
        case SettingsRow::MusicVolume: return Stepper(std::to_string(values_.MusicVolume));
        case SettingsRow::SoundVolume: return Stepper(std::to_string(values_.SoundVolume));
        case SettingsRow::FullScreen: return OnOff(values_.FullScreen);
        case SettingsRow::MouseSensitivity: return Stepper(SensitivityText(values_.MouseSensitivity));
        case SettingsRow::InvertLook: return OnOff(values_.InvertLook);
        case SettingsRow::AutoPause: return OnOff(values_.AutoPause);
        case SettingsRow::Gentle: return OnOff(values_.Gentle);
        case SettingsRow::SoundCaptions: return OnOff(values_.SoundCaptions);
        // Each language by its own name, so that a player who cannot read the other finds it.
        case SettingsRow::Language: return values_.Language == Language::Russian ? "Русский" : "English";
        case SettingsRow::Done: return {};
        default:
            // Only the focused row can be waiting; the other key rows go on showing their keys.
            if (awaiting_ && row == focus_) return Tr("нажмите клавишу…");
            return KeysShown(values_.Keys[static_cast<std::size_t>(ActionOfRow(row))]);
    }
}

std::string SettingsMenu::Hint() const {
    if (awaiting_) return Tr("Нажмите новую клавишу; Esc — отмена.");
    return Tr("↑↓ — выбор, ←→ — изменить, Enter — выбрать, Esc — назад.");
}

// While a key is awaited everything but Back is dropped, and Back then cancels the wait instead of
// leaving the screen. Otherwise any command first clears the note of the last refusal.
SettingsChange SettingsMenu::Command(MenuCommand command) {
    if (awaiting_) {
        if (command == MenuCommand::Back) {
            awaiting_ = false;
            note_.clear();
        }
        return SettingsChange::None;
    }
    note_.clear();
    const int row = static_cast<int>(focus_);
    const int rows = static_cast<int>(SettingsRowCount);
    switch (command) {
        // Adding `rows` keeps the remainder from going negative: with 16 rows, Up from row 0 gives
        // (0 + 16 - 1) % 16 = 15, the last one.
        case MenuCommand::Up: focus_ = static_cast<SettingsRow>((row + rows - 1) % rows); return SettingsChange::None;
        case MenuCommand::Down: focus_ = static_cast<SettingsRow>((row + 1) % rows); return SettingsChange::None;
        case MenuCommand::Left: return Step(-1);
        case MenuCommand::Right: return Step(1);
        case MenuCommand::Activate: return Activate();
        case MenuCommand::Back: return SettingsChange::Leave;
    }
    return SettingsChange::None;
}

SettingsChange SettingsMenu::Step(int by) {
    const auto volume = [by](std::uint8_t& v) {
        // Worked out in int, so that 0 - 1 is clamped to 0 and does not wrap round to 255. A
        // stored volume above 10 counts as 10 first: 200 steps down to 9, and a step up brings it
        // to 10.
        const int to = std::clamp(int{std::min(v, LoudestVolume)} + by, 0, int{LoudestVolume});
        if (to == v) return SettingsChange::None;
        v = static_cast<std::uint8_t>(to);
        return SettingsChange::Volumes;
    };
    switch (focus_) {
        case SettingsRow::MusicVolume: return volume(values_.MusicVolume);
        case SettingsRow::SoundVolume: return volume(values_.SoundVolume);
        case SettingsRow::MouseSensitivity: {
            const float to = NextSensitivity(values_.MouseSensitivity, by);
            // Exact comparison is right here, since at the end of the table the very same value is
            // returned.
            if (to == values_.MouseSensitivity) return SettingsChange::None;
            values_.MouseSensitivity = to;
            return SettingsChange::Controls;
        }
        // A flag or a choice of two steps either way to the other.
        case SettingsRow::FullScreen:
        case SettingsRow::InvertLook:
        case SettingsRow::AutoPause:
        case SettingsRow::Gentle:
        case SettingsRow::SoundCaptions:
        case SettingsRow::Language: return Activate();
        // Done and the key rows have nothing to step; they answer to Activate alone.
        default: return SettingsChange::None;
    }
}

SettingsChange SettingsMenu::Activate() {
    switch (focus_) {
        case SettingsRow::MusicVolume:
        case SettingsRow::SoundVolume:
        case SettingsRow::MouseSensitivity: return SettingsChange::None;
        case SettingsRow::FullScreen: values_.FullScreen = !values_.FullScreen; return SettingsChange::FullScreen;
        case SettingsRow::InvertLook: values_.InvertLook = !values_.InvertLook; return SettingsChange::Controls;
        case SettingsRow::AutoPause: values_.AutoPause = !values_.AutoPause; return SettingsChange::Controls;
        case SettingsRow::Gentle: values_.Gentle = !values_.Gentle; return SettingsChange::Controls;
        case SettingsRow::SoundCaptions:
            values_.SoundCaptions = !values_.SoundCaptions;
            return SettingsChange::Controls;
        case SettingsRow::Language:
            values_.Language = values_.Language == Language::Russian ? Language::English : Language::Russian;
            return SettingsChange::Language;
        case SettingsRow::Done: return SettingsChange::Leave;
        // The key rows end here. Nothing has changed yet, so None is returned and KeyPressed
        // reports the change later.
        default: awaiting_ = true; return SettingsChange::None;
    }
}

// The new key is checked in turn against Esc, the game's own keys and the other actions' keys. A
// refusal leaves awaiting_ set, so the player can press another key at once.
SettingsChange SettingsMenu::KeyPressed(const PressedKey& key) {
    if (!awaiting_) return SettingsChange::None;
    if (key.Place == SDL_SCANCODE_ESCAPE) return Command(MenuCommand::Back);
    if (GameKeyAt(key.Place) != nullptr) {
        note_ = TrFormat("{0} — клавиша самой игры; выберите другую.", {PressedName(key)});
        return SettingsChange::None;
    }
    const auto action = static_cast<std::size_t>(ActionOfRow(focus_));
    for (std::size_t other = 0; other < ActionCount; ++other) {
        // The action's own keys are passed over, so pressing the key it already has is accepted.
        if (other == action || !Holds(values_.Keys[other], key)) continue;
        // The reverse of ActionOfRow, to name the row that holds the key.
        const auto holder = static_cast<SettingsRow>(static_cast<std::size_t>(SettingsRow::Forward) + other);
        note_ = TrFormat("{0} уже занята действием «{1}».", {PressedName(key), Label(holder)});
        return SettingsChange::None;
    }
    awaiting_ = false;
    note_.clear();
    // Replaces all the action's former keys with this one, bound by place: letter 0 keeps it on
    // the same physical key in any layout.
    values_.Keys[action] = {BoundKey{key.Place, 0}};
    return SettingsChange::Controls;
}

// The focus stays put during a wait because KeyPressed takes the action to bind from it.
void SettingsMenu::FocusOn(SettingsRow row) {
    if (!awaiting_) focus_ = row;
}
