#include "shell/front/StartMenu.h"

std::optional<StartChoice> StartMenu::Command(MenuCommand command) {
    const int at = static_cast<int>(focus_);
    constexpr int count = static_cast<int>(StartChoiceCount);
    switch (command) {
        case MenuCommand::Up:
        case MenuCommand::Left: focus_ = static_cast<StartChoice>((at + count - 1) % count); break;
        case MenuCommand::Down:
        case MenuCommand::Right: focus_ = static_cast<StartChoice>((at + 1) % count); break;
        case MenuCommand::Activate: return focus_;
        case MenuCommand::Back: return StartChoice::Quit;
    }
    return std::nullopt;
}
