// The error box shown when the game cannot start.
#pragma once

#include <string>

namespace app {

// A modal error box with one OK button (Return or Esc close it); needs no window of the game's
// own and works before or after SDL's video is up. False when no box could be shown (no display).
[[nodiscard]] bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace app
