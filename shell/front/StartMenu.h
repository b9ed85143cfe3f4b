// The start screen's choices without a window: play, the settings, quit.
#pragma once

#include "shell/front/MenuCommand.h"

#include <cstddef>
#include <optional>

enum class StartChoice { Play, Settings, Quit };
inline constexpr std::size_t StartChoiceCount = 3;

class StartMenu {
public:
    // Up and Left, Down and Right move between the choices (round), Activate takes the one the
    // player is on, Back quits.
    [[nodiscard]] std::optional<StartChoice> Command(MenuCommand command);
    void FocusOn(StartChoice choice) { focus_ = choice; }
    [[nodiscard]] StartChoice Focus() const { return focus_; }

private:
    StartChoice focus_ = StartChoice::Play;
};
